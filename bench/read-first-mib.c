/* SPDX-License-Identifier: GPL-2.0-or-later */
/* Reads the first mebibyte of every regular file below each folder named,
 * with one buffer and no other work: the floor a scan cannot beat. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static char buffer[1048576];
static long long total;

static int visit(const char* path, const struct stat* st, int type, struct FTW* ftw) {
    (void)ftw;
    if (type != FTW_F || !S_ISREG(st->st_mode)) return 0;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n > 0) total += n;
    close(fd);
    return 0;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) nftw(argv[i], visit, 64, FTW_PHYS);
    printf("%lld\n", total);
    return 0;
}
