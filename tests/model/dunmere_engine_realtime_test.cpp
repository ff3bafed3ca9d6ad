// The audio side of the driver allocates nothing: neither taking posted
// commands (from the ring or merged) nor running blocks while values move.
#include <gtest/gtest.h>

#include <vector>

#include "model/dunmere_engine_driver.h"
#include "support/allocation_counter.h"

namespace {

TEST(DunmereEngineRealtime, AudioSideDoesNotAllocate) {
    ASSERT_TRUE(allocation_counter_is_live());
    DunmereEngineDriver driver(kDunmereVst2Binding, 48000.0f);
    std::vector<float> left(512, 0.1f), right(512, -0.1f);
    for (int round = 0; round < 3; ++round) {
        // Round 0 stays in the ring; the others overflow it and merge.
        const int posts = round == 0 ? 20 : 2 * static_cast<int>(DunmereEngineMailbox::kCapacity);
        for (int i = 0; i < posts; ++i) {
            driver.post_value(static_cast<DunmereEngineInput>(i % kDunmereInputCount), (i % 7) / 6.0f);
            if (i % 50 == 3) driver.post_sample_rate(i % 100 == 3 ? 44100.0f : 48000.0f);
            if (i % 70 == 5) driver.post_clear();
        }
        const long before = test_allocation_count();
        for (int block = 0; block < 4; ++block) {
            driver.apply_posted();
            driver.run_stereo(left.data(), right.data(), left.data(), right.data(), 512);
        }
        EXPECT_EQ(test_allocation_count(), before) << "round " << round;
    }
}

} // namespace
