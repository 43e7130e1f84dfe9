// The two sets of the library's texts, and the settings every program
// starts with.
#include "checkbase/library_texts.h"

#include "checkbase/cp866.h"
#include "checkbase/report_texts.h"
#include "checkbase/streams.h"

namespace checkbase {

constexpr LibraryTexts Cp866Texts = {
    .accepted = AcceptedText,
    .wrongAnswer = WrongAnswerText,
    .presentationError = PresentationErrorText,
    .partialCreditWord = PartialCreditWord,
    .partialCreditTail = PartialCreditTail,
    .failWord = FailWord,
    .legacyPartialCredit = LegacyPartialCreditText,
    .legacyFailWord = LegacyFailWord,

    .extraOutput = "Лишняя информация в выходном файле"_cp866,
    .invalidVerdictCode = "Неверный код результата проверки"_cp866,
    .faultyTest = "Ошибка в тесте"_cp866,
    .readPastEnd = "Чтение после конца файла"_cp866,
    .readError = "Ошибка чтения файла"_cp866,
    .tokenTooLong = "Слишком длинная строка во входном файле"_cp866,
    .missingFile = "Отсутствует файл "_cp866,
    .openingError = OpeningErrorText,
    .unexpectedEndExpected = "Неожиданный конец файла, ожидалось "_cp866,
    .insteadOf = "Вместо \""_cp866,
    .expectedAfter = "\" ожидалось "_cp866,
    .integerWords = "целое число"_cp866,
    .realWords = "вещественное число"_cp866,
    .numberTooLarge = "Слишком большое число (ожидалось Integer)"_cp866,
    .usageHead = "Тестирующая программа должна вызываться со следующими параметрами:"_cp866,
    .resultFileFailed = "Невозможно создать файл с результатом проверки "_cp866,
    .judgeUsageHead = "Тестирующая программа должна вызываться со следующими параметрами: "_cp866,

    .legacyUnknownCode = "Неизвестный код ???"_cp866,
    .legacyUsage =
        "Программа должна запускаться с параметрами: "
        "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File>]"_cp866,
    .legacyResultFileFailed = "Невозможно создать файл результатов"_cp866,
    .legacyReadError = "Ошибка чтения "_cp866,
    .legacyUnexpectedEnd = " Неожиданный конец файла"_cp866,
    .legacyTokenTooLong = " Слишком длинная строка во входном файле"_cp866,
    .legacyInsteadOf = " Вместо \""_cp866,
    .legacyExpectedInteger = "\" ожидалось дл. целое"_cp866,
    .legacyMissingFile = " Отсутствует файл "_cp866,

    .noVerdict = "Проверяющая программа не вынесла вердикт"_cp866,
    .notInRange = " не из "_cp866,
    .sameAs = ", как и "_cp866,
    .lineWord = "строка "_cp866,
    .columnWord = ", позиция "_cp866,
    .longTokenNamesFile = false,
    .inFile = " в файле "_cp866,
};

constexpr LibraryTexts EnglishTexts = {
    .accepted = AcceptedText,
    .wrongAnswer = "WA Wrong answer"_cp866,
    .presentationError = "PE Presentation error"_cp866,
    .partialCreditWord = PartialCreditWord,
    .partialCreditTail = " Partial credit"_cp866,
    .failWord = "FAIL"_cp866,
    .legacyPartialCredit = "PC Partial credit"_cp866,
    .legacyFailWord = "FAIL"_cp866,

    .extraOutput = "Extra output after the answer"_cp866,
    .invalidVerdictCode = "Invalid verdict code"_cp866,
    .faultyTest = "Error in the test"_cp866,
    .readPastEnd = "Read past the end of the file"_cp866,
    .readError = "Error reading the file"_cp866,
    .tokenTooLong = "Token or line longer than 255 characters"_cp866,
    .missingFile = "Missing file "_cp866,
    .openingError = "Cannot open file "_cp866,
    .unexpectedEndExpected = "Unexpected end of file, expected "_cp866,
    .insteadOf = "\""_cp866,
    .expectedAfter = "\" instead of "_cp866,
    .integerWords = "an integer"_cp866,
    .realWords = "a real number"_cp866,
    .numberTooLarge = "Number outside -32768..32767"_cp866,
    .usageHead = "The checker must be called with the arguments:"_cp866,
    .resultFileFailed = "Cannot create the result file "_cp866,
    .judgeUsageHead = "The checker must be called with the arguments: "_cp866,

    .legacyUnknownCode = "Unknown verdict code"_cp866,
    .legacyUsage =
        "The checker must be called with the arguments: "
        "<INPUT-FILE> <OUTPUT-FILE> <ANSWER-FILE> [<Result_File>]"_cp866,
    .legacyResultFileFailed = "Cannot create the result file"_cp866,
    .legacyReadError = "Error reading "_cp866,
    .legacyUnexpectedEnd = " Unexpected end of file"_cp866,
    .legacyTokenTooLong = " Token or line longer than 255 characters"_cp866,
    .legacyInsteadOf = " \""_cp866,
    .legacyExpectedInteger = "\" instead of an integer"_cp866,
    .legacyMissingFile = " Missing file "_cp866,

    .noVerdict = "The checker ended without a verdict"_cp866,
    .notInRange = " is not in "_cp866,
    .sameAs = ", the same as "_cp866,
    .lineWord = "line "_cp866,
    .columnWord = ", column "_cp866,
    .longTokenNamesFile = true,
    .inFile = " in "_cp866,
};

constinit LibrarySettings librarySettings = {.texts = &Cp866Texts, .byte26IsData = false};

}  // namespace checkbase
