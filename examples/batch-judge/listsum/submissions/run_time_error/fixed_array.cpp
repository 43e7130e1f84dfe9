// Keeps at most 1000 values, and gives up on more.
#include <cstdio>
#include <cstdlib>

int main() {
    long long values[1000];
    int n = 0;
    if (std::scanf("%d", &n) != 1) return 1;
    if (n > 1000) std::abort();
    long long sum = 0;
    for (int i = 0; i < n; ++i) {
        if (std::scanf("%lld", &values[i]) != 1) return 1;
        sum += values[i];
    }
    std::printf("%lld\n", sum);
}
