/*
 * Passes the component's destruction to CurvedCollectRunnerHelper, which decides whether tracked
 * animations are interrupted.
 */
#include "game/Modules/Art/CurvedCollect/CurvedCollectRunner.h"

#include "game/Modules/Art/CurvedCollect/CurvedCollectRunnerHelper.h"

namespace quorlin {

void CurvedCollectRunner::OnDestroy() { CurvedCollectRunnerHelper::OnRunnerDestroyed(this); }

}  // namespace quorlin
