/*
 * Chooses the content folder; an empty environment variable counts as unset.
 */
#include "content/content_paths.h"

#include <cstdlib>

namespace content {

ContentPaths default_content_paths() {
    if (const char* env = std::getenv("BUSGAME_CONTENT"); env && *env) return {env};
    return {BUSGAME_CONTENT_DIR};
}

}  // namespace content
