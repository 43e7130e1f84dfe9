/* The floor for a process that does a checker's job on small files: open
   the three files, read one byte of each, write a three-line result file. */
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    char byte;
    int i;
    int fd;
    static const char text[] = ".Result Number = 0\r\n.Result Description = ok\r\n.Check Comments = \r\n";
    if (argc != 5) return 2;
    for (i = 1; i <= 3; ++i) {
        fd = open(argv[i], O_RDONLY);
        if (fd < 0 || read(fd, &byte, 1) < 0) return 3;
        close(fd);
    }
    fd = open(argv[4], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || write(fd, text, sizeof text - 1) != (ssize_t)(sizeof text - 1)) return 4;
    return close(fd) == 0 ? 0 : 4;
}
