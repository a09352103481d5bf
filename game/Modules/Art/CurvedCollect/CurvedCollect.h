#pragma once
#include <functional>
#include <memory>

#include "game/Modules/Art/CurvedCollect/CurvedCollectData.h"

namespace engine {
class RectTransform;
}

namespace quorlin {

class CurvedCollectParameters;

// Builds fly-to-target animations: in code with the record's chained
// setters, or from the values a screen template set on a
// CurvedCollectParameters component.
class CurvedCollect {
public:
    static std::shared_ptr<CurvedCollectData> NewCollect(engine::RectTransform* startObj,
                                                         engine::RectTransform* targetObj, float time);
    // Any callback may be empty.
    static std::shared_ptr<CurvedCollectData> Build(const CurvedCollectParameters& parameters,
                                                    CurvedCollectData::Callback onSingleComplete = {},
                                                    CurvedCollectData::Callback onSequenceComplete = {},
                                                    CurvedCollectData::ObjectCallback onSingleCreate = {},
                                                    CurvedCollectData::ObjectCallback onSingleMoveStart = {},
                                                    CurvedCollectData::ObjectCallback onFirstMoveStart = {});
};

}  // namespace quorlin
