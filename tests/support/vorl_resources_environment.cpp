// Vorl's resources exist before any test builds a dialog, as they do before main() runs the app.

#include <gtest/gtest.h>

#include "res/vorl_resources.h"

namespace {
class VorlResources : public ::testing::Environment {
public:
    void SetUp() override { RegisterVorlResources(); }
};

[[maybe_unused]] ::testing::Environment* const kVorlResources =
    ::testing::AddGlobalTestEnvironment(new VorlResources);
}  // namespace
