/*
 * Checks that a newly built model holds no items before any fill.
 */
#include "selectors/SelectorModel.h"

#include <gtest/gtest.h>

namespace zotel {
namespace {

TEST(SelectorModelTest, StartsEmpty)
{
    SelectorModel model(AssetKind::Texture);
    EXPECT_EQ(model.itemCount(), 0u);
}

} // namespace
} // namespace zotel
