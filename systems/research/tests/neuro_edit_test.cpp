/*
 * Checks how the inputs of a neural net are written as fixed-width entries, moved between record
 * and edit state, and stored in a file. The entries are joined without separators, so their width
 * of six is what lets NeuroInit split them again.
 */
#include <gtest/gtest.h>

#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/research/neuro_edit.h"

using namespace research;

TEST(NeuroEdit, EntriesOfSixCharacters) {
  const auto z = NeuroZeilen(0, 1, "2");
  ASSERT_EQ(z.size(), 4u);
  // One letter, two places for the number and three for the lag: "2" becomes "  2" and "15"
  // becomes " 15". This is why LagKuerzen cuts "1234" to three characters.
  EXPECT_EQ(z[0].substr(0, 6), "O 1  2");
  EXPECT_EQ(z[3].substr(0, 6), "C 1  2");
  EXPECT_EQ(NeuroZeilen(9, 0, "15")[0].substr(0, 6), "G20 15");
  EXPECT_EQ(NeuroEingabeWahl().size(), 19u);
  EXPECT_EQ(NeuroEingabeWahl().back(), "Z  0");
  std::string lag = "1234";
  EXPECT_TRUE(LagKuerzen(lag));
  EXPECT_EQ(lag, "123");
  EXPECT_EQ(MitEndung("netz", ".net"), "netz.net");
  EXPECT_EQ(MitEndung("netz.x", ".net"), "netz.x");
}

TEST(NeuroEdit, InitAndTakeRoundTrip) {
  tix::NeuroSatz s;
  s.NeuroText1 = "a.net";
  s.NeuroText3 = "O 1  2H 1  2C 0 10I30";  // the last group is shorter
  s.NeuroWahl = 1;
  s.NeuroZahl = 5;
  s.NeuroArt = 2;
  NeuroEditStand st;
  NeuroInit(s, st);
  ASSERT_EQ(st.List1.size(), 4u);
  EXPECT_EQ(st.List1[3].substr(0, 3), "I30");
  EXPECT_TRUE(st.Option1);
  EXPECT_EQ(st.Text4, " 5");
  // Starting from a copy of s shows which fields NeuroTake leaves alone: NeuroArt keeps its 2,
  // while NeuroWahl follows Option1 to 0.
  tix::NeuroSatz zurueck = s;
  st.Option1 = false;
  NeuroTake(st, zurueck);
  EXPECT_EQ(zurueck.NeuroText3.substr(0, 18), "O 1  2H 1  2C 0 10");
  EXPECT_EQ(zurueck.NeuroWahl, 0);
  EXPECT_EQ(zurueck.NeuroArt, 2);  // the mode stays
}

class NeuroDateiTest : public vxtest::ProgramFolderTest {};

TEST_F(NeuroDateiTest, NedFileThroughTheCoreRecord) {
  tix::NeuroSatz s;
  s.NeuroText1 = "netz.net";
  s.NeuroText3 = "C 0  1";
  tix::SchreibNeuroDatei(".ned", s);  // an empty setup name writes ".ned"
  tix::NeuroSatz g;
  tix::LiesNeuroDatei(".ned", g);
  EXPECT_EQ(g.NeuroText3, "C 0  1");
  EXPECT_EQ(g.NeuroText1, "netz.net");
}
