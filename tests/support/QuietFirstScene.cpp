#include "tests/support/QuietFirstScene.h"

#include "engine/SceneManager.h"

namespace quorlin::test {

void LoadQuietFirstScene() {
    engine::SceneManager::RegisterScene("Initial", [] {});
    engine::SceneManager::LoadScene("Initial");
}

}  // namespace quorlin::test
