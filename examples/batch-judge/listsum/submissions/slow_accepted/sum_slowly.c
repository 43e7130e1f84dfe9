/* Right, but spends 2.5 s of processor time first: over the time limit of
   2 s, within the safety margin (3 s). */
#include <stdio.h>
#include <time.h>

int main(void) {
    volatile unsigned long spin = 0;
    while (clock() < (clock_t)(2.5 * CLOCKS_PER_SEC)) ++spin;
    int n;
    long long sum = 0, value;
    if (scanf("%d", &n) != 1) return 1;
    for (int i = 0; i < n; ++i) {
        if (scanf("%lld", &value) != 1) return 1;
        sum += value;
    }
    printf("%lld\n", sum);
    return 0;
}
