// tests/constants/MailboxCountersTest.cpp
#include "constants/MailboxCounters.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace arvo {
namespace {

// The process-wide tables keep their counts for the whole run: each test uses station
// addresses of its own.

TEST(MailboxCounterTable, RunsOneToSevenThenStartsAgainAtOne)
{
    auto table = std::make_unique<CMailboxCounterTable>();
    const uint8_t expected[] = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5, 6, 7, 1};
    for (uint8_t counter : expected) {
        EXPECT_EQ(table->NextCounter(0x1001), counter);
    }
    EXPECT_EQ(table->LastCounter(0x1001), 1);
}

TEST(MailboxCounterTable, CountsEveryStationOnItsOwnAndTakesStationZeroAsAnyOther)
{
    auto table = std::make_unique<CMailboxCounterTable>();
    EXPECT_EQ(table->LastCounter(0), 0);
    EXPECT_EQ(table->NextCounter(0), 1);
    EXPECT_EQ(table->NextCounter(0), 2);
    EXPECT_EQ(table->NextCounter(0xFFFF), 1);
    EXPECT_EQ(table->NextCounter(0), 3);
}

TEST(MailboxCounterTable, KeepsTheMailboxTypeAndClearsTheReservedBitWhenStamping)
{
    auto table = std::make_unique<CMailboxCounterTable>();
    std::array<uint8_t, 6> header = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(table->StampNextCounter(0x1002, header), 1);
    EXPECT_EQ(header, (std::array<uint8_t, 6>{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x1F}));
    for (int i = 0; i < 6; ++i) {
        table->StampNextCounter(0x1002, header);
    }
    EXPECT_EQ(header[5], 0x7F);  // counter 7 fills bits 4..6
    header[5] = 0x03;
    EXPECT_EQ(table->StampNextCounter(0x1002, header), 1);
    EXPECT_EQ(header[5], 0x13);
}

TEST(MailboxCounterTable, GivesEachGatewayKindItsOwnProcessWideTable)
{
    const uint16_t station = 0x2001;
    EXPECT_EQ(MailboxCounterTableOf(EtherCatGatewayKind::Arvo3).NextCounter(station), 1);
    EXPECT_EQ(MailboxCounterTableOf(EtherCatGatewayKind::Arvo3).NextCounter(station), 2);
    EXPECT_EQ(MailboxCounterTableOf(EtherCatGatewayKind::Arvo4).NextCounter(station), 1);
    EXPECT_EQ(MailboxCounterTableOf(EtherCatGatewayKind::Pelira).NextCounter(station), 1);
    EXPECT_EQ(&MailboxCounterTableOf(EtherCatGatewayKind::Arvo4), &MailboxCounterTableOf(EtherCatGatewayKind::Arvo4));
}

// Threads sharing one station hand out one unbroken cycle between them: over a whole number of
// cycles every counter is given equally often and the last one given is 7.
TEST(MailboxCounterTable, HandsOutOneUnbrokenCycleAcrossThreads)
{
    CMailboxCounterTable& table = MailboxCounterTableOf(EtherCatGatewayKind::Pelira);
    const uint16_t station = 0x2002;
    constexpr int k_Threads = 8;
    constexpr int k_CountsPerThread = 7 * 1000;
    std::vector<std::array<int, 8>> tallies(k_Threads);
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < k_Threads; ++t) {
            threads.emplace_back([&table, &tally = tallies[t]] {
                tally.fill(0);
                for (int i = 0; i < k_CountsPerThread; ++i) {
                    ++tally[table.NextCounter(station)];
                }
            });
        }
    }
    std::array<int, 8> total{};
    for (const auto& tally : tallies) {
        for (size_t counter = 0; counter < total.size(); ++counter) {
            total[counter] += tally[counter];
        }
    }
    EXPECT_EQ(total[0], 0);
    for (size_t counter = 1; counter <= 7; ++counter) {
        EXPECT_EQ(total[counter], k_Threads * 1000) << "counter " << counter;
    }
    EXPECT_EQ(table.LastCounter(station), 7);
}

}  // namespace
}  // namespace arvo
