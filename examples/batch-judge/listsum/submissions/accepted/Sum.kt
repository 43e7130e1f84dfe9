fun main() {
    val words = generateSequence(::readLine).joinToString(" ").split(" ").filter { it.isNotEmpty() }
    val n = words[0].toInt()
    println(words.subList(1, n + 1).sumOf { it.toLong() })
}
