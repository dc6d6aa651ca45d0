/*
 * Creates and deletes the global movie player; both steps accept a null pointer.
 */
#include "kernel/movie/Movie.h"

#include "kernel/movie/CMovie.h"

namespace Kernel {

CMovie* g_Movie = nullptr;

void CreateMovie() {
    delete g_Movie;
    g_Movie = new CMovie();
}

void DestroyMovie() {
    delete g_Movie;
    g_Movie = nullptr;
}

} // namespace Kernel
