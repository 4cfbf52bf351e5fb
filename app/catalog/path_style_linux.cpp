/*
 * Gives callers the POSIX path style as the native one.
 */
#include "catalog/game_paths.h"

PathStyle nativePathStyle() {
    return PathStyle::Posix;
}
