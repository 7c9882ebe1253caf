#include "app/clock_random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ctime>
#include <vector>

#include "fakes.h"

namespace tessan {
namespace {

struct SeedCase {
  std::uint32_t seed;
  std::vector<int> draws;
};

// Known answers: the top 15 bits of the first outputs of the standard
// library's std::mt19937 for each seed (for the default seed 5489 the first
// output is 3499211612, which gives 26696). A wrong shift, a modulo in place
// of the shift or another engine gives other draws.
TEST(SeededRandomTest, DrawsTheTopBitsOfTheEnginesOutputs) {
  const SeedCase cases[] = {
      {0, {17983, 19426, 23435, 27664, 19751}},
      {4294967295, {3199, 3657, 29896, 18438, 25855}},
      {1, {13664, 32675, 23603, 30558, 3, 4198, 9906, 32736}},
      {5489, {26696, 4439, 29680, 27361, 4161, 31747, 29929, 7242}},
  };
  for (const SeedCase& c : cases) {
    SeededRandom random(c.seed);
    for (std::size_t i = 0; i < c.draws.size(); ++i) {
      EXPECT_EQ(random.draw(), c.draws[i])
          << "seed " << c.seed << ", draw " << i + 1;
    }
  }
}

TEST(SeededRandomTest, TenThousandthDrawOfTheDefaultSeed) {
  // The engine's 10000th output for the default seed is fixed by the
  // standard: 4123659995, whose top 15 bits are 31461.
  SeededRandom random(5489);
  for (int i = 1; i < 10000; ++i) random.draw();
  EXPECT_EQ(random.draw(), 31461);
}

// At this second the console program's first board is the rules' worked
// example.
constexpr std::uint32_t kWorkedExampleSecond = 1733805020;

TEST(BoardOfTest, IsTheBoardTheConsoleProgramPlaysAtThatSecond) {
  EXPECT_EQ(board_of(kWorkedExampleSecond, 1), kExample);
}

// Each game of a session, drawn one after the other from one generator as
// the session draws them, against the board of that game alone. The seeds
// include the two ends of the range.
TEST(BoardOfTest, IsTheBoardOfThatGameOfTheSession) {
  for (const std::uint32_t seed : {0U, 4294967295U, kWorkedExampleSecond}) {
    SeededRandom session(seed);
    for (int game = 1; game <= 1000; ++game) {
      const Constants drawn = draw_constants(session);
      if (game <= 3 || game == 1000) {
        EXPECT_EQ(board_of(seed, game), drawn)
            << "seed " << seed << ", game " << game;
      }
    }
  }
}

TEST(BoardOfTest, AGameBeforeTheFirstIsTheFirst) {
  for (const int game : {0, -1, INT_MIN}) {
    EXPECT_EQ(board_of(kWorkedExampleSecond, game), kExample) << game;
  }
}

// The generator goes on from where the game begins: the session after it
// is the session of the seed.
TEST(RandomAtGameTest, DrawsWhatTheSessionDrawsFromThatGameOn) {
  SeededRandom session(kWorkedExampleSecond);
  pass_over_games(session, 2);
  SeededRandom third = random_at_game(kWorkedExampleSecond, 3);
  for (int i = 0; i < 3 * kDrawsPerGame; ++i) {
    ASSERT_EQ(third.draw(), session.draw()) << "draw " << i + 1;
  }
}

TEST(ClockSeedTest, IsTheClocksWholeSecondsCutTo32Bits) {
  const auto before = static_cast<std::uint32_t>(std::time(nullptr));
  const std::uint32_t seed = clock_seed();
  const auto after = static_cast<std::uint32_t>(std::time(nullptr));
  EXPECT_LE(before, seed);
  EXPECT_LE(seed, after);
}

}  // namespace
}  // namespace tessan
