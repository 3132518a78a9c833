/* Preloaded into the game by measure.sh: notes, with the wall-clock time in nanoseconds, every
 * frame presented, every start of drawing into the frame (once a step in play) and the moment the
 * window is shown, into the file named by $PRESENT_LOG, written out at exit. Nothing of the game
 * is changed: the same calls go on to SDL. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Texture SDL_Texture;
typedef struct SDL_Window SDL_Window;

enum { kMax = 1 << 21 };
static char kinds[kMax];
static uint64_t times[kMax];
static int count;

static void note(char kind) {
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    if (count < kMax) {
        kinds[count] = kind;
        times[count++] = (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
    }
}

void SDL_RenderPresent(SDL_Renderer* r) {
    static void (*real)(SDL_Renderer*);
    if (!real) real = (void (*)(SDL_Renderer*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(r);
    note('p');
}

int SDL_SetRenderTarget(SDL_Renderer* r, SDL_Texture* t) {
    static int (*real)(SDL_Renderer*, SDL_Texture*);
    if (!real) real = (int (*)(SDL_Renderer*, SDL_Texture*))dlsym(RTLD_NEXT, "SDL_SetRenderTarget");
    if (t) note('d');
    return real(r, t);
}

void SDL_ShowWindow(SDL_Window* w) {
    static void (*real)(SDL_Window*);
    if (!real) real = (void (*)(SDL_Window*))dlsym(RTLD_NEXT, "SDL_ShowWindow");
    real(w);
    note('s');
}

__attribute__((destructor)) static void writeOut(void) {
    const char* path = getenv("PRESENT_LOG");
    FILE* out = path ? fopen(path, "w") : NULL;
    if (!out) return;
    for (int i = 0; i < count; ++i) fprintf(out, "%c %llu\n", kinds[i], (unsigned long long)times[i]);
    fclose(out);
}
