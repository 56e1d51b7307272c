/* inventory_floor: the least any inventory of a hangar must do, as a program of its own that
 * shares no code with hangarbroom: list every folder below the Aircraft folder, ask each entry
 * for its DOS attributes (user.DOSATTRIB, as a listing kept as Wine keeps it must), and read
 * every aircraft.cfg, panel.cfg and sound.cfg, on a given number of threads.
 *
 *   inventory_floor AIRCRAFT_FOLDER THREADS
 *
 * Prints "folders files bytes milliseconds" on one line. */
#define _GNU_SOURCE
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

/* Folders waiting to be listed: a stack shared by the threads. */
static char** pending;
static size_t pendingCount, pendingRoom;
static int busy; /* threads listing a folder now */
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t wake = PTHREAD_COND_INITIALIZER;
static size_t folders, files, bytes;

static void Push(char* folder) {
  if (pendingCount == pendingRoom) {
    pendingRoom = pendingRoom ? pendingRoom * 2 : 1024;
    pending = realloc(pending, pendingRoom * sizeof *pending);
    if (pending == NULL) {
      abort();
    }
  }
  pending[pendingCount++] = folder;
}

static int IsRead(const char* name) {
  return strcasecmp(name, "aircraft.cfg") == 0 || strcasecmp(name, "panel.cfg") == 0 ||
         strcasecmp(name, "sound.cfg") == 0;
}

static size_t ReadWhole(const char* path, char* buffer, size_t size) {
  size_t total = 0;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return 0;
  }
  ssize_t got;
  while ((got = read(fd, buffer, size)) > 0) {
    total += (size_t)got;
  }
  close(fd);
  return total;
}

static void List(const char* folder, char* buffer, size_t size) {
  DIR* dir = opendir(folder);
  if (dir == NULL) {
    return;
  }
  size_t myFiles = 0, myBytes = 0;
  char attr[64];
  struct dirent* entry;
  while ((entry = readdir(dir)) != NULL) {
    const char* name = entry->d_name;
    if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0) {
      continue;
    }
    const size_t length = strlen(folder) + 1 + strlen(name) + 1;
    char* path = malloc(length);
    if (path == NULL) {
      abort();
    }
    snprintf(path, length, "%s/%s", folder, name);
    (void)getxattr(path, "user.DOSATTRIB", attr, sizeof attr);
    if (entry->d_type == DT_DIR) {
      pthread_mutex_lock(&lock);
      Push(path);
      pthread_mutex_unlock(&lock);
      pthread_cond_signal(&wake);
      continue;
    }
    if (IsRead(name)) {
      ++myFiles;
      myBytes += ReadWhole(path, buffer, size);
    }
    free(path);
  }
  closedir(dir);
  pthread_mutex_lock(&lock);
  ++folders;
  files += myFiles;
  bytes += myBytes;
  pthread_mutex_unlock(&lock);
}

static void* Work(void* unused) {
  (void)unused;
  const size_t size = 1 << 16;
  char* buffer = malloc(size);
  if (buffer == NULL) {
    abort();
  }
  pthread_mutex_lock(&lock);
  for (;;) {
    while (pendingCount == 0 && busy > 0) {
      pthread_cond_wait(&wake, &lock);
    }
    if (pendingCount == 0) {
      break;
    }
    char* folder = pending[--pendingCount];
    ++busy;
    pthread_mutex_unlock(&lock);
    List(folder, buffer, size);
    free(folder);
    pthread_mutex_lock(&lock);
    --busy;
    if (busy == 0 && pendingCount == 0) {
      pthread_cond_broadcast(&wake);
    }
  }
  pthread_mutex_unlock(&lock);
  pthread_cond_broadcast(&wake);
  free(buffer);
  return NULL;
}

int main(int argc, char** argv) {
  if (argc != 3 || atoi(argv[2]) < 1) {
    fprintf(stderr, "usage: inventory_floor AIRCRAFT_FOLDER THREADS\n");
    return 2;
  }
  const int threads = atoi(argv[2]);
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  Push(strdup(argv[1]));
  pthread_t* ids = calloc((size_t)threads, sizeof *ids);
  for (int i = 1; i < threads; ++i) {
    pthread_create(&ids[i], NULL, Work, NULL);
  }
  Work(NULL);
  for (int i = 1; i < threads; ++i) {
    pthread_join(ids[i], NULL);
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double ms = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
  printf("%zu %zu %zu %.1f\n", folders, files, bytes, ms);
  free(ids);
  free(pending);
  return 0;
}
