#pragma once
// The POSIX calls the files room's shared code makes (the DOS file system, the night's
// transaction, its steps and its recovery), which hold the durability logic once for
// both hosts. On Linux they are the system's own. On Windows the C library has open,
// read, close, stat and unlink; the rest are given here with Windows' meaning:
//   - fsync is FlushFileBuffers; link is CreateHardLinkW (NTFS); realpath is the full
//     path with forward slashes; lstat is stat, and no entry is a symbolic link (a link
//     or junction made with mklink is followed as the file it leads to);
//   - a descriptor is never inherited by a program started (O_CLOEXEC) and always
//     binary, so that no CR is added or taken; O_NOFOLLOW, O_NONBLOCK and O_NOCTTY ask
//     for nothing Windows does otherwise;
//   - readlink finds no link and fcntl gives no lease (the caller then reads what is
//     there, as on a Linux file system without leases).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef _WIN32

#include <cerrno>
#include <climits>
#include <cstddef>

#ifndef O_CLOEXEC
#define O_CLOEXEC (_O_NOINHERIT | _O_BINARY)
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOCTTY
#define O_NOCTTY 0
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) 0
#endif
#ifndef EDQUOT
#define EDQUOT 122  // no quota on Windows; a number no other errno of the C library has
#endif
#ifndef NAME_MAX
#define NAME_MAX 255
#endif
#ifndef _PC_NAME_MAX
#define _PC_NAME_MAX 3
#endif
#ifndef F_SETLEASE
#define F_SETLEASE 1024
#define F_RDLCK 0
#define F_UNLCK 2
#endif

int fsync(int fd);
int link(const char* existing, const char* new_name);
char* realpath(const char* path, char* resolved);
int lstat(const char* path, struct stat* info);
long pathconf(const char* path, int name);
ssize_t readlink(const char* path, char* buffer, std::size_t size);
int fcntl(int fd, int command, int argument);

#endif
