#pragma once

// Saved game storage as the launcher keeps it: `games` games named `<prefix><n>`, `bytes` bytes in
// all, in items of about 1 KB.

#include "common/json_object.h"

#include <string>

inline Json savedStorage(const std::string& prefix, int games, size_t bytes) {
    JsonObjectBuilder cache;
    const size_t perGame = bytes / size_t(games);
    for (int game = 0; game < games; ++game) {
        JsonObjectBuilder storage;
        for (size_t used = 0, item = 0; used < perGame; used += 1024, ++item)
            storage["item" + std::to_string(item)] = std::string(1000, char('a' + game % 26));
        cache[prefix + std::to_string(game)] = storage.take();
    }
    return cache.take();
}
