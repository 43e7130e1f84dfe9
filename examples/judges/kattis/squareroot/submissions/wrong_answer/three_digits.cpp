#include <cmath>
#include <cstdio>

int main() {
    long long n;
    if (std::scanf("%lld", &n) != 1) return 1;
    std::printf("%.3f\n", std::sqrt(static_cast<double>(n)));
}
