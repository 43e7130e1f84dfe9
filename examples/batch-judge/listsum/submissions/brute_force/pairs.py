# Right, but quadratic: fast on the small tests only.
import sys

words = sys.stdin.read().split()
values = [int(w) for w in words[1 : 1 + int(words[0])]]
twice = 0
for i in range(len(values)):
    for j in range(len(values)):
        if i != j:
            twice += values[i] + values[j]
print(values[0] if len(values) == 1 else twice // (2 * (len(values) - 1)))
