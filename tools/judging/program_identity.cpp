#include "program_identity.h"

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "program_note.h"

namespace adapter {

namespace {

// A note is a few short lines; a larger section is none.
constexpr std::size_t NoteLimit = 4096;
// Section headers and names read at the most: far more than any program has.
constexpr std::size_t TableLimit = std::size_t{1} << 20;

bool readAt(int fd, std::uint64_t offset, void* into, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t got = pread(fd, static_cast<char*>(into) + done, size - done, static_cast<off_t>(offset + done));
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The bytes of the named section of an ELF file of the class of Header and
// Section (Elf32_* or Elf64_*); nothing when there is none.
template <class Header, class Section>
std::optional<std::string> sectionBytes(int fd, std::string_view name) {
    Header header{};
    if (!readAt(fd, 0, &header, sizeof header) || header.e_shentsize != sizeof(Section)) return std::nullopt;
    const std::size_t count = header.e_shnum;
    if (count == 0 || count * sizeof(Section) > TableLimit || header.e_shstrndx >= count) return std::nullopt;
    std::string table(count * sizeof(Section), '\0');
    if (!readAt(fd, header.e_shoff, table.data(), table.size())) return std::nullopt;
    auto sectionAt = [&](std::size_t i) {
        Section section{};
        std::memcpy(&section, table.data() + i * sizeof(Section), sizeof section);
        return section;
    };
    const Section names = sectionAt(header.e_shstrndx);
    if (names.sh_size > TableLimit) return std::nullopt;
    std::string nameBytes(static_cast<std::size_t>(names.sh_size), '\0');
    if (!readAt(fd, names.sh_offset, nameBytes.data(), nameBytes.size())) return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const Section section = sectionAt(i);
        if (section.sh_name >= nameBytes.size() || std::string_view(nameBytes.c_str() + section.sh_name) != name) {
            continue;
        }
        if (section.sh_type == SHT_NOBITS || section.sh_size > NoteLimit) return std::nullopt;
        std::string bytes(static_cast<std::size_t>(section.sh_size), '\0');
        if (!readAt(fd, section.sh_offset, bytes.data(), bytes.size())) return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

std::optional<std::string> noteSection(int fd) {
    unsigned char ident[EI_NIDENT] = {};
    if (!readAt(fd, 0, ident, sizeof ident) || std::memcmp(ident, ELFMAG, SELFMAG) != 0) return std::nullopt;
    const unsigned char order = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != order) return std::nullopt;
    if (ident[EI_CLASS] == ELFCLASS64) return sectionBytes<Elf64_Ehdr, Elf64_Shdr>(fd, CHECKBASE_PROGRAM_NOTE_SECTION);
    if (ident[EI_CLASS] == ELFCLASS32) return sectionBytes<Elf32_Ehdr, Elf32_Shdr>(fd, CHECKBASE_PROGRAM_NOTE_SECTION);
    return std::nullopt;
}

}  // namespace

std::optional<ProgramNote> programNoteOf(const std::string& text) {
    constexpr std::string_view Head = "answer-checkers program\n";
    std::string_view rest(text.c_str());  // to the terminating NUL the section keeps
    if (!rest.starts_with(Head)) return std::nullopt;
    rest.remove_prefix(Head.size());
    ProgramNote note;
    bool named = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        if (line.starts_with("protocol=")) {
            note.protocol = line.substr(std::string_view("protocol=").size());
            named = !note.protocol.empty();
        } else if (line.starts_with("describer=")) {
            std::string_view folders = line.substr(std::string_view("describer=").size());
            while (!folders.empty()) {
                const std::size_t colon = folders.find(':');
                note.describerFolders.emplace_back(folders.substr(0, colon));
                folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
            }
        }
    }
    if (!named) return std::nullopt;
    return note;
}

std::optional<ProgramNote> readProgramNote(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> bytes = noteSection(fd);
    close(fd);
    if (!bytes) return std::nullopt;
    return programNoteOf(*bytes);
}

}  // namespace adapter
