// Preloaded into a run of the built updater by the shared-package tests: what the run
// writes into one folder (the data folder) goes through here, step by step, so that a
// test can kill the run before any step, give the folder little room, or make it slow.
//   SHARE_FAULTS_DIR       the folder, as the run names it
//   SHARE_FAULTS_TRACE     a file that gets a line per step: its number, kind and file
//   SHARE_FAULTS_KILL      the step (from 1) before which the run dies by SIGKILL
//   SHARE_FAULTS_STOP      the step before which the run stops (SIGSTOP) until continued
//   SHARE_FAULTS_ROOM      bytes the folder's files may grow by; a write past it writes
//                          what fits and the next fails (ENOSPC), as on a full disk
//   SHARE_FAULTS_DELAY_MS  a pause before each write there
// Steps: each write, fsync, rename and unlink of a file of the folder.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

static long steps;
static long long written;

static const char *dir(void) { return getenv("SHARE_FAULTS_DIR"); }

static int inDir(const char *path)
{
    const char *d = dir();
    if (!d || !*d || !path)
        return 0;
    const size_t n = strlen(d);
    return strncmp(path, d, n) == 0 && (path[n] == '/' || path[n] == '\0');
}

static int fdInDir(int fd, char *path, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, size - 1);
    if (n <= 0)
        return 0;
    path[n] = '\0';
    return inDir(path);
}

static ssize_t realWrite(int fd, const void *buf, size_t n)
{
    static ssize_t (*real)(int, const void *, size_t);
    if (!real)
        real = (ssize_t (*)(int, const void *, size_t))dlsym(RTLD_NEXT, "write");
    return real(fd, buf, n);
}

static void step(const char *kind, const char *path)
{
    ++steps;
    const char *trace = getenv("SHARE_FAULTS_TRACE");
    if (trace && *trace) {
        const int fd = open(trace, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd >= 0) {
            char line[4200];
            const char *slash = strrchr(path, '/');
            const int len = snprintf(line, sizeof line, "%ld %s %s\n", steps, kind, slash ? slash + 1 : path);
            realWrite(fd, line, (size_t)len);
            close(fd);
        }
    }
    const char *kill = getenv("SHARE_FAULTS_KILL");
    if (kill && atol(kill) == steps)
        raise(SIGKILL);
    const char *stop = getenv("SHARE_FAULTS_STOP");
    if (stop && atol(stop) == steps)
        raise(SIGSTOP);
}

ssize_t write(int fd, const void *buf, size_t n)
{
    char path[4096];
    if (n > 0 && fdInDir(fd, path, sizeof path)) {
        step("write", path);
        const char *delay = getenv("SHARE_FAULTS_DELAY_MS");
        if (delay)
            usleep((useconds_t)atol(delay) * 1000);
        const char *room = getenv("SHARE_FAULTS_ROOM");
        if (room) {
            const long long left = atoll(room) - written;
            if (left <= 0) {
                errno = ENOSPC;
                return -1;
            }
            if ((long long)n > left)
                n = (size_t)left;
            const ssize_t done = realWrite(fd, buf, n);
            if (done > 0)
                written += done;
            return done;
        }
    }
    return realWrite(fd, buf, n);
}

static int synced(const char *name, int fd)
{
    static int (*realFsync)(int), (*realFdatasync)(int);
    char path[4096];
    if (fdInDir(fd, path, sizeof path))
        step("fsync", path);
    if (strcmp(name, "fsync") == 0) {
        if (!realFsync)
            realFsync = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
        return realFsync(fd);
    }
    if (!realFdatasync)
        realFdatasync = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
    return realFdatasync(fd);
}

int fsync(int fd) { return synced("fsync", fd); }
int fdatasync(int fd) { return synced("fdatasync", fd); }

int rename(const char *from, const char *to)
{
    static int (*real)(const char *, const char *);
    if (!real)
        real = (int (*)(const char *, const char *))dlsym(RTLD_NEXT, "rename");
    if (inDir(from) || inDir(to))
        step("rename", to);
    return real(from, to);
}

int unlink(const char *path)
{
    static int (*real)(const char *);
    if (!real)
        real = (int (*)(const char *))dlsym(RTLD_NEXT, "unlink");
    if (inDir(path))
        step("unlink", path);
    return real(path);
}
