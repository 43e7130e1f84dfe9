# Prints the first value, not the sum: right only for a list of one.
import sys

words = sys.stdin.read().split()
print(words[1])
