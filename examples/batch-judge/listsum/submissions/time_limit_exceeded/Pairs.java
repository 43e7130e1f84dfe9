import java.io.BufferedReader;
import java.io.InputStreamReader;
import java.io.StreamTokenizer;

// Adds each value once per pair it is in, then divides: quadratic.
public class Pairs {
    public static void main(String[] args) throws Exception {
        StreamTokenizer in = new StreamTokenizer(new BufferedReader(new InputStreamReader(System.in)));
        in.nextToken();
        int n = (int) in.nval;
        long[] values = new long[n];
        for (int i = 0; i < n; ++i) {
            in.nextToken();
            values[i] = (long) in.nval;
        }
        long twice = 0;
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j < n; ++j) {
                if (i != j) twice += values[i] + values[j];
            }
        }
        System.out.println(n == 1 ? values[0] : twice / (2L * (n - 1)));
    }
}
