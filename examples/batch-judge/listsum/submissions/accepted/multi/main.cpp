// A program of two files: the folder is one submission.
#include <iostream>

#include "sum.h"

int main() {
    std::ios::sync_with_stdio(false);
    std::size_t n = 0;
    std::cin >> n;
    std::vector<long long> values(n);
    for (long long& value : values) std::cin >> value;
    std::cout << sumOf(values) << "\n";
}
