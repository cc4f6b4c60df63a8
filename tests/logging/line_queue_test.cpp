/*
 * Tests LineQueue, which producers push lines into and a consumer drains in whole batches. A full
 * queue refuses new lines and keeps the old ones. After close, the consumer receives every
 * accepted line in order and then an empty batch.
 */
#include <gtest/gtest.h>

#include <thread>

#include "logging/line_queue.hpp"

namespace fickel::logging {
namespace {

// The default capacity holds 128000 lines. The refused push reports false, and draining the queue
// makes room again.
TEST(LineQueue, FullQueueDropsNewLinesAndKeepsTheOldOnes) {
    LineQueue queue;
    for (std::size_t i = 0; i < queue_capacity; ++i) ASSERT_TRUE(queue.push(std::to_string(i)));
    EXPECT_FALSE(queue.push("dropped"));
    auto taken = queue.wait_take_all();
    ASSERT_EQ(taken.size(), 128'000u);
    EXPECT_EQ(taken.front(), "0");
    EXPECT_EQ(taken.back(), "127999");
    EXPECT_TRUE(queue.push("room again"));
    EXPECT_EQ(queue.wait_take_all(), std::deque<std::string>{"room again"});
}

TEST(LineQueue, ConsumerTakesEverythingInOrderThenSeesTheClose) {
    // Capacity 4 makes drops likely under a fast producer, so only the accepted count and the
    // strictly rising order are checked.
    LineQueue queue(4);
    std::vector<std::string> received;
    std::thread consumer([&] {
        // The loop ends on the empty batch the test expects once the queue is closed and drained.
        for (auto batch = queue.wait_take_all(); !batch.empty(); batch = queue.wait_take_all()) {
            received.insert(received.end(), batch.begin(), batch.end());
        }
    });
    int accepted = 0;
    for (int i = 0; i < 1000; ++i) accepted += queue.push(std::to_string(i)) ? 1 : 0;
    queue.close();
    consumer.join();
    EXPECT_FALSE(queue.push("after close"));
    ASSERT_EQ(received.size(), static_cast<std::size_t>(accepted));
    for (std::size_t i = 1; i < received.size(); ++i) EXPECT_LT(std::stoi(received[i - 1]), std::stoi(received[i]));
}

}  // namespace
}  // namespace fickel::logging
