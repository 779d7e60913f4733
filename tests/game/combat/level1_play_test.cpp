#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "tests/support/shipped_console.h"

namespace game {
namespace {

using nlohmann::json;

// The game as `curbstone --console` runs it, with the shipped content and a
// fresh store, played by console lines. Past the setup (the character and
// level a shop and a menu would choose, and the scene they would load) the
// player only taps, holds axes and lets frames pass; the rest is looking.
class Level1Play : public curb::testing::ShippedConsole {
 protected:
  void SetUp() override {
    ShippedConsole::SetUp();
    say("prefs set int Vehicle 4");
    say("prefs set int Level 1");
    say("prefs set int UnlockedLevel 1");
    say("load Level1");
    say("frames 1");  // the level is on screen
  }
  bool shown(const std::string& name) {
    return say("get \"#" + name + "\"")["shown_in_hierarchy"].get<bool>();
  }
  float z_of(const std::string& name) {
    return say("get \"#" + name + "\"")["position"][2].get<float>();
  }
  json field(const std::string& target, const std::string& name) {
    return say("get \"" + target + "\" " + name)["value"];
  }
  void tap(const std::string& name) { say("tap \"#" + name + "\""); }
  void walk(double seconds) {
    say("axis \"Joystick Vertical\" 1");
    say("seconds " + std::to_string(seconds));
    say("axis \"Joystick Vertical\" 0");
  }

  // The walk to the contact: the conversation starts on arrival.
  void meet_the_contact() {
    ASSERT_TRUE(shown("Objective Dialog"));
    tap("Objective OK");
    walk(3);
    ASSERT_TRUE(shown("Conversation Camera"));
    ASSERT_TRUE(shown("Player Line 0"));
    ASSERT_FALSE(shown("Meeting Point"));
  }
  // From the drive dialog to the enemy zone, on foot and at the wheel.
  void drive_and_walk_to_the_fight() {
    ASSERT_TRUE(shown("Drive Dialog"));
    tap("Drive OK");
    ASSERT_TRUE(shown("Vehicle Control"));
    say("axis Throttle 1");
    say("seconds 3");
    ASSERT_TRUE(shown("Walk Dialog"));  // the car is in the parking spot
    const float parked = z_of("Stolen Car");
    say("seconds 1");
    EXPECT_FLOAT_EQ(z_of("Stolen Car"), parked);  // stopped dead, throttle or not
    say("axis Throttle 0");
    tap("Walk OK");
    ASSERT_TRUE(shown("Enemy Group"));
    walk(11);
    ASSERT_TRUE(shown("Fight Dialog"));
    ASSERT_FALSE(shown("Enemy Zone"));
    tap("Fight OK");
    ASSERT_TRUE(shown("Kick 1"));
    walk(1.5);  // up to the three of them
  }
};

TEST_F(Level1Play, BriefingDriveParkingAndTheFightCompleteTheLevelAndPay) {
  meet_the_contact();
  say("seconds 21.2");  // the whole briefing, to the contact's last line
  EXPECT_TRUE(shown("Contact Line 2"));
  EXPECT_FALSE(shown("Drive Dialog"));
  say("seconds 2");  // then the camera comes back and the drive is offered
  EXPECT_TRUE(shown("Main Camera"));
  drive_and_walk_to_the_fight();

  // Kick after kick, looking every tenth of a second for the last one down.
  const char* kicks[] = {"Kick 1", "Kick 2", "Kick 3", "Kick 4"};
  const auto all_down = [&] { return field("#Walker Mags:Fight", "noenemiesdead") == 3; };
  for (int i = 0; i < 40 && !all_down(); ++i) {
    tap(kicks[i % 4]);
    for (int step = 0; step < 8 && !all_down(); ++step) say("seconds 0.1");
  }
  ASSERT_TRUE(all_down());
  EXPECT_GT(field("#Walker Mags:Fight", "health").get<int>(), 0);
  say("seconds 0.8");
  EXPECT_FALSE(shown("Level Complete"));
  say("seconds 0.3");  // one second after the last kill
  EXPECT_TRUE(shown("Level Complete"));
  EXPECT_EQ(say("get \"#Earning Text\"")["text"], " $ 150");
  EXPECT_EQ(say("prefs get TotalEarning")["value"], 150);
  EXPECT_EQ(say("prefs get UnlockedLevel")["value"], 2);
  const json lines = say("log")["lines"];
  EXPECT_NE(std::find(lines.begin(), lines.end(), "EnemyDied"), lines.end());
  EXPECT_EQ(lines.back(), "complete");
  EXPECT_EQ(say("errors")["lines"], json::array());
}

TEST_F(Level1Play, TheWalkerGetsIntoTheCarAndOutBesideTheDriversDoorAndTheCameraFollows) {
  const auto at = [&](const std::string& target) {
    const json p = say("get \"" + target + "\"")["position"];
    return glm::vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
  };
  const auto drawn = [&] { return say("get \"#Walker Mags:Mesh\"")["enabled"].get<bool>(); };
  meet_the_contact();
  tap("Skip Button");
  const float from_car = glm::distance(at("#Walker Mags"), at("#Stolen Car"));
  tap("Drive OK");
  say("seconds 0.2");  // on his way to the driver's door
  EXPECT_TRUE(drawn());
  EXPECT_LT(glm::distance(at("#Walker Mags"), at("#Stolen Car")), from_car);
  say("seconds 1.6");
  EXPECT_FALSE(drawn());  // in the car

  say("axis Throttle 1");
  for (int i = 0; i < 30 && !shown("Walk Dialog"); ++i) {
    say("seconds 0.1");
    EXPECT_FALSE(drawn());
    EXPECT_LT(glm::distance(at("#Walker Mags"), at("#Stolen Car")), 0.01f);  // carried along
  }
  ASSERT_TRUE(shown("Walk Dialog"));
  say("axis Throttle 0");
  tap("Walk OK");
  say("frames 1");
  const glm::vec3 car = at("#Stolen Car");
  const glm::vec3 walker = at("#Walker Mags");
  EXPECT_TRUE(drawn());
  // The car points up the street (+z): the driver's door is on its -x side.
  EXPECT_LT(glm::distance(walker, car + glm::vec3(-1.6f, 0, 0)), 3.0f);
  EXPECT_LT(walker.x, car.x - 1.0f);
  EXPECT_NEAR(walker.y, 0.8f, 0.01f);
  EXPECT_NEAR(say("get \"#Walker Mags\"")["rotation"][1].get<float>(), 0,
              0.5f);                                     // facing up the street
  EXPECT_GT(glm::distance(walker, at("#Contact")), 20);  // not back at the meeting point

  // The camera eases over from the car to him: no frame jumps across the street.
  glm::vec3 camera = at("#Main Camera");
  for (int frame = 0; frame < 120; ++frame) {
    say("frames 1");
    const glm::vec3 now = at("#Main Camera");
    EXPECT_LT(glm::distance(now, camera), 0.5f) << "frame " << frame;
    camera = now;
  }
  EXPECT_LT(glm::distance(camera, walker + glm::vec3(0, 5.2f, -10)), 0.1f);
  EXPECT_EQ(say("errors")["lines"], json::array());
}

TEST_F(Level1Play, TheStolenCarAtSpeedKnocksAPasserByDownAndHisCryPlays) {
  const auto at = [&](const std::string& target) {
    const json p = say("get \"" + target + "\"")["position"];
    return glm::vec2(p[0].get<float>(), p[2].get<float>());
  };
  const std::string passerby = "/Passers-by/Passer-by 0";
  const auto standing = [&] {
    return say("get \"" + passerby + ":Animator\"")["enabled"].get<bool>();
  };
  meet_the_contact();
  tap("Skip Button");
  tap("Drive OK");
  say("sounds");
  // Full throttle, steering for him as a driver does who sees him on the pavement.
  say("axis Throttle 1");
  for (int i = 0; i < 80 && standing(); ++i) {
    const json car = say("get \"/Stolen Car\"");
    const float heading = glm::radians(car["rotation"][1].get<float>());
    const glm::vec2 ahead = at(passerby) - at("/Stolen Car");
    float turn = glm::degrees(std::atan2(ahead.x, ahead.y) - heading);
    turn = std::remainder(turn, 360.0f);
    say("axis Steering " + std::to_string(std::clamp(turn / 25.0f, -1.0f, 1.0f)));
    say("seconds 0.05");
  }
  EXPECT_FALSE(standing()) << "the car never knocked him down";
  // His cry, beside the thump of the car that hit him.
  const json sounds = say("sounds")["sounds"];
  const auto cry = std::find_if(sounds.begin(), sounds.end(), [&](const json& s) {
    return s["path"] == passerby && (s["clip"] == "death1" || s["clip"] == "death2");
  });
  EXPECT_NE(cry, sounds.end()) << sounds.dump();
  say("axis Throttle 0");
  say("axis Steering 0");
  say("seconds 10.1");
  EXPECT_EQ(say("find \"" + passerby + "\"")["paths"], json::array());  // gone 10 s after he fell
  EXPECT_EQ(say("errors")["lines"], json::array());
}

TEST_F(Level1Play, ALandedKickShowsOnTheThugAndAHitTakenShowsOnTheScreen) {
  meet_the_contact();
  tap("Skip Button");
  drive_and_walk_to_the_fight();
  say("sounds");
  // Kicks at a person's pace until one lands.
  int hurt = -1;
  for (int i = 0; i < 20 && hurt < 0; ++i) {
    tap(i % 2 ? "Kick 2" : "Kick 1");
    for (int step = 0; step < 6 && hurt < 0; ++step) {
      say("frames 1");
      for (int n = 0; n < 3; ++n) {
        if (say("get \"/Enemy Group/Thug " + std::to_string(n) +
                ":EnemyController\" health")["value"] < 10)
          hurt = n;
      }
    }
  }
  ASSERT_GE(hurt, 0) << "no kick landed";
  const std::string thug = "/Enemy Group/Thug " + std::to_string(hurt);
  say("frames 1");
  EXPECT_GT(say("get \"" + thug + "/Hips:Mesh\" color")["value"][2].get<float>(), 0.6f)
      << "flashes pale";
  bool cried = false;
  const json kicked = say("sounds")["sounds"];
  for (const json& played : kicked) cried |= played["path"] == thug && played["clip"] == "kick";
  EXPECT_TRUE(cried) << thug << " " << kicked.dump();
  say("seconds 0.5");
  EXPECT_LT(say("get \"" + thug + "/Hips:Mesh\" color")["value"][2].get<float>(), 0.2f)
      << "his own red again";

  // Standing still until they hit him back.
  const int before = field("#Walker Mags:Fight", "health").get<int>();
  bool edge = false;
  for (int i = 0; i < 400 && !edge; ++i) {
    say("frames 1");
    edge = shown("Hurt Edge");
  }
  ASSERT_TRUE(edge) << "the screen's edge never reddened";
  EXPECT_LT(field("#Walker Mags:Fight", "health").get<int>(), before);
  EXPECT_TRUE(shown("Health Flash"));
  bool hit = false;
  const json taken = say("sounds")["sounds"];
  for (const json& played : taken) hit |= played["clip"] == "hit";
  EXPECT_TRUE(hit) << taken.dump();
  // A moment after each hit the screen is clear again, until the next.
  int health_was = field("#Walker Mags:Fight", "health").get<int>();
  int since_hit = 0;
  bool cleared = false;
  for (int frame = 0; frame < 120; ++frame) {
    say("frames 1");
    const int now = field("#Walker Mags:Fight", "health").get<int>();
    since_hit = now < health_was ? 0 : since_hit + 1;
    health_was = now;
    if (since_hit > 22) {
      EXPECT_FALSE(shown("Hurt Edge") || shown("Health Flash")) << frame;
    }
    cleared |= !shown("Hurt Edge");
  }
  EXPECT_TRUE(cleared);
  EXPECT_EQ(say("errors")["lines"], json::array());
}

TEST_F(Level1Play, TheWalkerSwingsHisLimbsWalkingAndKickingAndStandsAtRest) {
  // A limb's pitch in degrees, -180 to 180; the walker himself only turns about y.
  const auto pitch = [&](const std::string& limb) {
    const float x = say("get \"/GameManager/Characters/Walker Mags/" + limb + "\"")["rotation"][0];
    return x > 180 ? x - 360 : x;
  };
  tap("Objective OK");
  say("axis \"Joystick Vertical\" 1");
  say("seconds 0.5");  // into his second step
  EXPECT_GT(std::abs(pitch("Left Leg")), 10);
  EXPECT_NEAR(pitch("Left Leg"), -pitch("Right Leg"), 0.01);
  EXPECT_NEAR(pitch("Left Arm"), -pitch("Left Leg") * 24 / 28, 0.01);
  say("axis \"Joystick Vertical\" 0");
  say("frames 1");
  for (const char* limb : {"Left Leg", "Right Leg", "Left Arm", "Right Arm"}) {
    EXPECT_NEAR(pitch(limb), 0, 0.01) << limb;
  }

  say("call \"#Walker Mags:Fight\" Kick1FightBtn");
  say("frames 19");  // started at the end of the first, then 0.3 s: the top of the kick
  EXPECT_NEAR(pitch("Right Leg"), -85, 0.5);
  EXPECT_NEAR(pitch("Left Leg"), 0, 0.01);
  say("frames 18");  // the kick is over
  EXPECT_NEAR(pitch("Right Leg"), 0, 0.01);
  EXPECT_EQ(say("errors")["lines"], json::array());
}

TEST_F(Level1Play, StandingInTheFightWithoutKickingFailsTheLevel) {
  meet_the_contact();
  EXPECT_TRUE(shown("Skip Button"));
  tap("Skip Button");
  drive_and_walk_to_the_fight();
  for (int i = 0; i < 60 && !shown("Level Failed"); ++i) say("seconds 1");
  EXPECT_TRUE(shown("Level Failed"));
  EXPECT_FALSE(shown("Level Complete"));
  EXPECT_LE(field("#Walker Mags:Fight", "health").get<int>(), 0);
  EXPECT_EQ(say("get \"#Earning Text\"")["text"], "0$");
  EXPECT_EQ(say("prefs get TotalEarning")["value"], nullptr);
  EXPECT_EQ(say("errors")["lines"], json::array());
}

}  // namespace
}  // namespace game
