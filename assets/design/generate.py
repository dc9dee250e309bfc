#!/usr/bin/env python3
"""Isleopolis design data generator.

Writes assets/design/gamedata.json, assets/design/gameversion.json and the 23 files of
assets/design/database/ from the tables at the top of this script, checks the result against
the agreed data format and runs a small economy model of the first hours of play.

    python3 assets/design/generate.py            write the files, print the economy report
    python3 assets/design/generate.py --check    write nothing; fail if the files on disk differ
    python3 assets/design/generate.py --quiet    write the files, print only problems
    python3 assets/design/generate.py --self-test   also prove the checks refuse broken data

Designers edit the tables in the "Design tables" section. Every run is deterministic: the
same tables give the same files, byte for byte. Standard library only.
"""

import argparse
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# ======================================================================================
# Design tables
# ======================================================================================

# --- Tuning switches (gamedata.json) ---------------------------------------------------
# Order is the record's field order. Speeds are world units per second, times seconds.
TUNING = [
    ("isSpawnVisitor", True),
    ("isUseVisitorAnimation", True),
    ("isSpawnBoat", True),
    ("isHideSeatMatchCapacity", False),
    ("isCameraAutoRotation", False),
    # Experience carries over a level-up: the park-level table holds running totals.
    ("isNoGainExpWhenFull", False),
    ("boosterMultiplier", 2.0),
    # Same distance the tutorial uses for its single boat.
    ("forceBoatSpawnDistance", 22.0),
    ("isPauseAutomaticFacility", False),
    ("allowFocusFacility", False),
    ("minIdleTime", 60.0),
    ("isAlwaysSkipIAP", False),
    ("isAlwaysSkipWatchAds", False),
    ("isTapPiersBoostAllVisitors", False),
    ("visitorSpeed", 2.0),
    ("boatSpeed", 1.5),
    ("pierTransferCooldown", 0.5),
    ("structureConsumeCooldown", 0.5),
    ("structureReleaseCooldown", 0.3),
    ("pierConsumeCooldown", 0.4),
    # A tapped ride runs at this factor (no base 1 is added), a tapped pier's boats at 1 + it.
    ("structureTapBoostMultiplier", 2.0),
    ("boatTapBoostMultiplier", 1.0),
    # Added to the walking speed of a tapped pier's visitors.
    ("piersTapBoostVisitorMultiplier", 1.5),
    ("tapBoostTimer", 3.0),
    # Applied to the shown rate and again to the offline amount (see README).
    ("idleMultiplier", 0.5),
    ("maxHourIdleEarn", 4.0),
    ("structureBoosterMultiplier", 2.0),
    ("pierBoosterMultiplier", 1.0),
    ("visitorBoosterMultiplier", 1.5),
    # Percent per second for each guest; a tapped bubble pays this many seconds of idle earning.
    ("normalEmojiChance", 1.0),
    ("normalEmojiCoinReward", 3.0),
    ("videoEmojiAppearTimer", 180.0),
    ("floatingBoxAppearTimer", 240.0),
    ("questDelayTimer", 30.0),
    ("heartEmojiAppearTimer", 300.0),
    ("isHideAllStateText", False),
    ("isHideBoatsStateText", True),
    ("isHideVisitorsStateText", True),
    ("isHideStructuresStateText", True),
]

# --- Build (gameversion.json) ---------------------------------------------------------
# The bundle code of the build, shown on the loading screen after the version as
# "v.1.0.0(1)"; the build number is kept for the stores and read by nothing.
GAME_VERSION = [
    ("bundleCode", "1"),
    ("buildNumber", "1"),
]

# --- Visitor kinds (visitorsDatas.json); speed 0 walks at visitorSpeed ------------------
VISITOR_SPEEDS = [0.0, 1.6, 1.8, 2.2, 2.5]

WORLD_TEMPLATES = ["World01"]

# --- Currencies: field, uniqueID, name, icon, description, CurrencyType ----------------
CURRENCIES = [
    ("softCurrencyData", "SC00", "Quibbo Coins", "icons/currency/coin",
     "Coins paid by your guests. Spend them on rides and upgrades.", "soft"),
    ("hardCurrencyData", "HC00", "Quibbo Munni", "icons/currency/gem",
     "Shiny gems for premium rides, skins and treats.", "hard"),
    ("prestigeCurrencyData", "PC00", "Silver Ticket", "icons/currency/silver_ticket",
     "Earned each time you rebuild your park for a bigger ticket multiplier.", "prestige"),
    ("heartCurrencyData", "HT00", "Heart", "icons/currency/heart",
     "Guests who love your park send you hearts.", "heart"),
    ("iapCurrencyData", "IP00", "Shop Purchase", "icons/currency/shop",
     "A reward bought in the shop.", "iap"),
    ("watchAdsCurrencyData", "WA00", "Free Video", "icons/currency/video",
     "Watch a short video to get this reward.", "watchAds"),
    ("finishQuestCurrencyData", "FQ00", "Quest Reward", "icons/currency/quest",
     "A reward for finishing a quest.", "finishQuest"),
]

# --- Experience sources (experienceDatas.json) ------------------------------------------
# (source, amount, frequencyInSec); the five named fields are filled from these rows.
EXPERIENCE_SOURCES = [
    ("Passive", 2.0, 10.0),
    ("guest enters park", 1.0, 0.0),
    ("guest finish ride", 1.0, 0.0),
    ("structure upgrade", 5.0, 0.0),
]

# --- Rides -----------------------------------------------------------------------------
# uid, island, name, description, level-1 price (coins), level-1 ticket, seats, cycle (s),
# queue places. The level table grows from these by RIDE_CURVE.
RIDES = [
    ("ST00", 0, "Sky Planes", "Little propeller planes loop the cove. Every pilot gets a wave.",
     10, 2.0, 2, 6.0, 6),
    ("ST01", 0, "Teacup Twirl", "Spin your cup as fast as you dare. Saucers not included.",
     140, 30.0, 3, 8.0, 6),
    ("ST02", 0, "Bumper Boats", "Splash, bump and giggle around the lagoon.",
     2400, 450.0, 4, 10.0, 8),
    ("ST03", 0, "Seashell Carousel", "Ride a giant seashell round and round to sea shanties.",
     41000, 6800.0, 4, 9.0, 8),
    ("ST04", 1, "Coconut Drop", "Up the palm tree, then down faster than a falling coconut.",
     7.0e5, 1.0e5, 4, 10.0, 8),
    ("ST05", 1, "Pirate Swing", "A pirate ship that swings higher with every yo-ho-ho.",
     1.2e7, 1.5e6, 6, 14.0, 10),
    ("ST06", 1, "Jungle Train", "Chug through the jungle and count the parrots.",
     2.1e8, 2.3e7, 8, 18.0, 10),
    ("ST07", 1, "Tiki Spinner", "The tiki gods spin you right round. Hold on to your hat.",
     3.6e9, 3.4e8, 6, 12.0, 10),
    ("ST08", 2, "Octo Arms", "Eight arms, eight cars, zero dry guests.",
     6.2e10, 5.1e9, 8, 14.0, 12),
    ("ST09", 2, "Wave Swinger", "Swing over the waves on chains of coral.",
     1.1e12, 7.7e10, 8, 15.0, 12),
    ("ST10", 2, "Submarine Dive", "Peek at the fishes from a bright yellow sub.",
     1.9e13, 1.2e12, 6, 16.0, 12),
    ("ST11", 2, "Bubble Bumper Cars", "Bumper cars in giant bubbles. Bonk!",
     3.2e14, 1.7e13, 8, 12.0, 14),
    ("ST12", 3, "Lava Log Flume", "A log flume down a lava river. It is only orange water. Probably.",
     5.6e15, 2.6e14, 6, 16.0, 14),
    ("ST13", 3, "Dragon Spinner", "A friendly dragon whirls you over the crater.",
     9.6e16, 3.9e15, 8, 14.0, 14),
    ("ST14", 3, "Sky Tower", "Rise above the volcano and see all four islands.",
     1.6e18, 5.8e16, 10, 18.0, 16),
    ("ST15", 3, "Magma Mine Train", "Rattle through the old magma mines in a rusty cart.",
     2.9e19, 8.8e17, 8, 15.0, 16),
    ("RC00", 3, "Volcano Coaster", "The tallest, loopiest coaster on the islands. Screams guaranteed.",
     4.9e20, 1.3e19, 12, 20.0, 20),
]

RIDE_LEVELS = 30
# How a ride's row n (n = 1 .. RIDE_LEVELS) grows from its level-1 values.
RIDE_CURVE = {
    "cost_growth": 1.32,          # price of reaching level n = price(1) x growth^(n-1)
    "ticket_growth": 1.10,        # ticket of level n before milestone bonuses
    "milestone_bonus": 1.30,      # every milestone level multiplies the ticket once more
    "capacity_levels": (10, 20, 30),   # +1 seat at each of these levels
    "duration_levels": (5, 15, 25),    # cycle x duration_factor at each of these levels
    "duration_factor": 0.9,
    "queue_every": 5,             # +1 queue place every n levels
    # levelTargetGemReward: the milestone levels and their gems
    "gem_rewards": {5: 2, 10: 3, 15: 5, 20: 8, 25: 10, 30: 15},
}

# --- Premium rides (gem-priced on every level, sold by shop offers) --------------------
# uid, island, name, description, gem price of level 1 (the repair price), level-1 ticket,
# seats, cycle, queue.
PREMIUM_RIDES = [
    ("PM00", 1, "Golden Ferris Wheel", "A wheel of pure gold with the best view of Palm Isle. "
     "Stays with you through every rebuild.", 250, 3.0e5, 8, 16.0, 12),
    ("PM01", 2, "Mermaid Lagoon", "Glide through a glowing grotto with the mermaids. "
     "Stays with you through every rebuild.", 400, 1.5e10, 10, 16.0, 14),
]
PREMIUM_LEVELS = 25
PREMIUM_CURVE = {
    "gem_cost_first_upgrade": 5,  # gems for level 2
    "gem_cost_growth": 1.12,
    "ticket_growth": 1.12,
    "milestone_bonus": 1.30,
    "capacity_levels": (10, 20),
    "duration_levels": (5, 15, 25),
    "duration_factor": 0.9,
    "queue_every": 5,
    "gem_rewards": {5: 3, 10: 5, 15: 8, 20: 12, 25: 20},
}

# --- Piers -----------------------------------------------------------------------------
# uid, island, name, description, premium?, level-1 price (coins, or gems when premium),
# entry ticket, boat seats, cycle (s), unload time per visitor (s), queue places.
PIERS = [
    ("PR00", 0, "Sunny Cove Pier", "Ferries bring guests to your park. Upgrade for bigger, "
     "faster ferries.", False, 25, 1.0, 4, 12.0, 0.5, 8),
    ("PR01", 2, "Coral Reef Pier", "A second harbour straight to the reef islands.",
     False, 1.0e11, 1.0e9, 6, 12.0, 0.4, 10),
    ("PR02", 3, "Captain's Premium Pier", "Luxury yachts full of happy guests sail straight to "
     "Volcano Peak. Stays with you through every rebuild.", True, 600, 5.0e14, 8, 10.0, 0.3, 12),
]
PIER_LEVELS = 25
PIER_CURVE = {
    "cost_growth": 1.22,
    "gem_cost_first_upgrade": 8,
    "gem_cost_growth": 1.12,
    "ticket_growth": 1.10,
    "capacity_levels": (10, 20),  # +1 boat seat
    "duration_levels": (5, 15, 25),
    "duration_factor": 0.93,
    "unload_factor": 0.95,        # unload time shrinks a little every 5 levels
    "queue_every": 4,
    "gem_rewards": {5: 3, 10: 5, 15: 8, 20: 10, 25: 15},
}

# --- Bridges: one row each (bought once from the sign in the park; nothing to upgrade) --
# uid, island it stands on, name, description, price, gems for building it.
BRIDGES = [
    ("BR00", 0, "Rope Bridge", "A wobbly rope bridge over to Palm Isle.", 0, 0),
    ("BR01", 1, "Palm Bridge", "A sturdy bridge of palm logs to the Coral Reef.", 5.0e10, 10),
    ("BR02", 2, "Lava Rock Bridge", "Hop across the cooled lava to Volcano Peak.", 4.0e15, 15),
]

# --- Skins -----------------------------------------------------------------------------
# Every structure gets its default skin "<uid>00" (no effect, free). Extra skins:
# uid, target, name, description, Effect_Type, Effect_Qty, Effect_Multiplier, Unlock_At_Lv,
# gem price. Unlock_At_Lv below 1 = free from the start (keep those cosmetic: bought skins
# always apply their effect).
EXTRA_SKINS = [
    ("ST0001", "ST00", "Retro Biplanes", "Wooden biplanes with striped wings.", "None", 0, 0, 0, 0),
    ("ST0002", "ST00", "Jet Squadron", "Shiny jets with room for a co-pilot.", "Capacity", 1, 0, 4, 30),
    ("ST0003", "ST00", "Golden Wings", "Gold-plated planes for VIP pilots.", "TicketPrice", 0,
     1.5, 12, 80),
    ("ST0101", "ST01", "Royal Porcelain", "Teacups fit for a queen.", "TicketPrice", 0, 1.25, 6, 40),
    ("ST0102", "ST01", "Midnight Tea", "Glow-in-the-dark cups that spin a bit quicker.", "Duration",
     -0.5, 0, 10, 50),
    ("ST0201", "ST02", "Rubber Duckies", "Giant rubber ducks with an extra seat.", "Capacity", 1, 0,
     8, 45),
    ("ST0301", "ST03", "Pearl Carousel", "Mother-of-pearl shells that shimmer in the sun.", "None",
     0, 0, 0, 0),
    ("ST0302", "ST03", "Starfish Carousel", "Starfish riders go round a little faster.", "Duration",
     -1.0, 0, 10, 60),
    ("ST0401", "ST04", "Pineapple Drop", "A pineapple tower with two more seats.", "Capacity", 2, 0,
     12, 80),
    ("ST0501", "ST05", "Ghost Ship", "A spooky ship guests pay extra to brave.", "TicketPrice", 0,
     1.3, 15, 90),
    ("ST0601", "ST06", "Safari Express", "A longer train with two more seats.", "Capacity", 2, 0, 14,
     90),
    ("ST0801", "ST08", "Neon Jellyfish", "Glowing jellyfish arms that swing faster.", "Duration",
     -1.0, 0, 20, 120),
    ("ST1001", "ST10", "Yellow Submarine", "The famous yellow sub. Tickets cost a little more.",
     "TicketPrice", 0, 1.4, 24, 150),
    ("ST1201", "ST12", "Ice Flume", "An ice-blue flume with one more seat per log.", "Capacity", 1,
     0, 28, 160),
    ("RC0001", "RC00", "Inferno Coaster", "Flames on every loop. Guests pay for the thrill.",
     "TicketPrice", 0, 1.5, 38, 250),
    ("RC0002", "RC00", "Comet Coaster", "A streamlined train that laps the volcano faster.",
     "Duration", -2.0, 0, 40, 250),
    ("PM0001", "PM00", "Diamond Wheel", "Diamond gondolas with two more seats.", "Capacity", 2, 0,
     10, 150),
]

# --- Park levels -----------------------------------------------------------------------
# parkLevel: (EXP to reach it from the previous level, reward 1, reward 2, coins, gems).
# Level 1 is reached at 0 EXP; its purse pays for the tutorial's two builds and five upgrades.
# Every non-premium structure is named by exactly one level; BR00 is built at once.
PARK_LEVELS = [
    (1, 0, "ST00", "PR00", 250, 0),
    (2, 160, "ST01", "", 300, 5),
    (3, 180, "", "", 1400, 5),
    (4, 260, "ST02", "", 2600, 5),
    (5, 420, "", "", 26000, 8),
    (6, 560, "ST03", "", 52000, 8),
    (7, 760, "", "", 5.8e5, 8),
    (8, 900, "BR00", "ST04", 8.6e5, 10),
    (9, 1000, "", "", 8.9e6, 10),
    (10, 1150, "ST05", "", 1.3e7, 10),
    (11, 1450, "", "", 1.5e8, 10),
    (12, 1500, "ST06", "", 3.2e8, 12),
    (13, 1600, "", "", 2.1e9, 12),
    (14, 1800, "ST07", "", 3.0e9, 12),
    (15, 2000, "", "", 2.9e10, 12),
    (16, 2150, "BR01", "ST08", 4.0e10, 15),
    (17, 2350, "PR01", "", 2.3e11, 15),
    (18, 2500, "", "", 4.5e11, 15),
    (19, 2700, "ST09", "", 6.8e11, 15),
    (20, 2900, "", "", 4.6e12, 20),
    (21, 3040, "ST10", "", 6.0e12, 20),
    (22, 3200, "", "", 4.6e13, 20),
    (23, 3360, "ST11", "", 7.8e13, 20),
    (24, 3520, "", "", 5.6e14, 20),
    (25, 3700, "", "", 9.2e14, 25),
    (26, 3890, "BR02", "ST12", 1.3e15, 25),
    (27, 4080, "", "", 6.8e15, 25),
    (28, 4280, "ST13", "", 1.2e16, 25),
    (29, 4500, "", "", 9.3e16, 25),
    (30, 4720, "ST14", "", 1.5e17, 30),
    (31, 4960, "", "", 1.2e18, 30),
    (32, 5210, "", "", 2.1e18, 30),
    (33, 5470, "ST15", "", 2.7e18, 30),
    (34, 5740, "", "", 1.7e19, 30),
    (35, 6030, "", "", 2.2e19, 35),
    (36, 6330, "RC00", "", 3.7e19, 35),
    (37, 6650, "", "", 2.2e20, 35),
    (38, 6980, "", "", 3.1e20, 35),
    (39, 7330, "", "", 4.7e20, 35),
    (40, 7690, "", "", 5.9e20, 40),
    (41, 8080, "", "", 6.4e20, 40),
    (42, 8480, "", "", 1.0e21, 40),
    (43, 8910, "", "", 1.1e21, 40),
    (44, 9350, "", "", 1.2e21, 40),
    (45, 9820, "", "", 1.4e21, 50),
]

# --- Prestige (prestigeData.json) ------------------------------------------------------
# prestigeLevel, PrestigeCost (coins), showLevelRequirement, parkLevelRequirement,
# ticketMultiplier, silver tickets, coins shown, gems shown.
PRESTIGE = [
    (1, 5.0e13, 18, 20, 2.0, 10, 1.0e6, 50),
    (2, 2.0e15, 20, 23, 3.0, 15, 1.0e7, 75),
    (3, 5.0e16, 23, 26, 5.0, 25, 1.0e8, 100),
    (4, 5.0e18, 26, 29, 8.0, 40, 1.0e9, 125),
    (5, 2.0e20, 29, 32, 12.0, 60, 1.0e10, 150),
    (6, 4.0e21, 32, 35, 18.0, 90, 1.0e11, 175),
    (7, 5.0e22, 35, 38, 27.0, 135, 1.0e12, 200),
    (8, 1.0e24, 38, 41, 40.0, 200, 1.0e13, 250),
    (9, 2.0e25, 41, 44, 60.0, 300, 1.0e14, 300),
    (10, 5.0e25, 43, 45, 90.0, 450, 1.0e15, 350),
    (11, 1.0e26, 44, 45, 135.0, 675, 1.0e16, 400),
    (12, 2.0e26, 44, 45, 200.0, 1000, 1.0e17, 500),
]

# --- Boosters (boosterData.json) -------------------------------------------------------
# uid, name, icon, description, type, usage, multiplier free, duration free, cool-down free,
# multiplier, duration, cool-down. A duration of 0 in both columns is permanent.
BOOSTERS = [
    ("BS00", "Fireworks Booster", "icons/booster/fireworks",
     "Fireworks for a new park level: every ride, boat and guest speeds up.",
     "Speed", "LevelUp", 0, 0, 0, 2, 30, 0),
    ("BS01", "Fireworks Booster", "icons/booster/fireworks",
     "A guest's gift: fireworks that speed up the whole park.",
     "Speed", "Emoji", 0, 0, 0, 2, 30, 0),
    ("BS02", "Fireworks Booster", "icons/booster/fireworks",
     "Found in a floating chest: fireworks that speed up the whole park.",
     "Speed", "Chest", 0, 0, 0, 2, 30, 0),
    ("BC00", "Video Coin Booster", "icons/booster/coin_x2",
     "Watch a video to double your coins for 30 minutes.",
     "Coin", "Video", 0, 0, 0, 2, 1800, 600),
    ("BC01", "Guest Coin Booster", "icons/booster/coin_x2",
     "A happy guest doubles your coins for a while.",
     "Coin", "Emoji", 0, 0, 0, 2, 300, 0),
    ("BC02", "Chest Coin Booster", "icons/booster/coin_x2",
     "Treasure from a floating chest doubles your coins for a while.",
     "Coin", "Chest", 0, 0, 0, 2, 300, 0),
    ("BC03", "Forever Double", "icons/booster/coin_x2_forever",
     "Double coins, forever.", "Coin", "Shop", 0, 0, 0, 2, 0, 0),
    ("BC04", "Coin Rush", "icons/booster/coin_x10",
     "Ten times the coins for 30 minutes.", "Coin", "Shop", 0, 0, 0, 10, 1800, 0),
    ("BC05", "Coin Storm", "icons/booster/coin_x10_long",
     "Ten times the coins for 12 hours.", "Coin", "Shop", 0, 0, 0, 10, 43200, 0),
    ("BC06", "Coin Week", "icons/booster/coin_x4",
     "Four times the coins for 7 days.", "Coin", "Shop", 0, 0, 0, 4, 604800, 0),
]

# --- Experience-unlocked features (expUnlocksData.json) --------------------------------
EXP_UNLOCKS = [
    ("FloatingBox", 300, "Floating chest boxes drift into your park."),
    ("VideoEmoji", 700, "Guests start showing video bubbles with gifts."),
    ("VideoCoinBooster", 1200, "Watch a video to double your coins for a while."),
    ("parkUpgradeDoubleEffect", 65000, "Park level-up rewards are doubled for free."),
]

# --- Quests ----------------------------------------------------------------------------
# uid, group, name, description, StartExp, EndExp, Difficulty, Type, Parameter1, Parameter2,
# Reward, Reward_Qty. Tutorial quests are offered once each, in this order, while the
# experience lies in their window; their difficulty 0 is not in QUEST_SEQUENCE, so the
# random draw never repeats them. Coin rewards are seconds of the park's idle earning.
QUESTS = [
    ("QT01", "Tutorial", "First Passengers", "Let {[Parameter1]} guests enjoy a ride.",
     0, 600, 0, "visitor_Ride_General", "10", "", "Gem", 5),
    ("QT02", "Tutorial", "Tune-up Time", "Upgrade {[Parameter2]} {[Parameter1]} times.",
     0, 800, 0, "structure_Upgrade_General", "3", "ST00", "Coin", 60),
    ("QT03", "Tutorial", "Piggy Bank", "Collect {[Parameter1]} coins from your rides.",
     0, 1000, 0, "coin_Collect", "300", "", "Gem", 5),
    ("QT04", "Tutorial", "Full House", "Fill every seat of {[Parameter2]} {[Parameter1]} time.",
     0, 1200, 0, "structure_Full", "1", "ST00", "Coin", 90),
    ("QT05", "Tutorial", "Happy Faces", "Tap {[Parameter1]} guest emojis.",
     0, 1500, 0, "emoji_Click", "3", "", "Gem", 5),
    ("QT06", "Tutorial", "Tea Party", "Let {[Parameter1]} guests ride {[Parameter2]}.",
     200, 2000, 0, "visitor_Ride_Structure", "20", "ST01", "Coin", 120),
    ("QT07", "Tutorial", "Treasure Hunter", "Open {[Parameter1]} floating chest.",
     300, 3000, 0, "chest_Open", "1", "", "Gem", 10),
    # Random quests (EndExp 0): drawn by difficulty.
    ("QD01", "Daily", "Busy Day", "Let {[Parameter1]} guests enjoy a ride.",
     0, 0, 1, "visitor_Ride_General", "50", "", "Coin", 60),
    ("QD02", "Daily", "Spanner Time", "Upgrade any ride {[Parameter1]} times.",
     0, 0, 1, "structure_Upgrade_General", "5", "", "Coin", 90),
    ("QD03", "Daily", "Coin Counter", "Collect {[Parameter1]} coins.",
     0, 0, 1, "coin_Collect", "2000", "", "Coin", 60),
    ("QD04", "Daily", "Emoji Spotter", "Tap {[Parameter1]} guest emojis.",
     0, 0, 1, "emoji_Click", "5", "", "Gem", 3),
    ("QD05", "Daily", "Take Off", "Let {[Parameter1]} guests ride {[Parameter2]}.",
     0, 0, 1, "visitor_Ride_Structure", "30", "ST00", "Coin", 60),
    ("QD06", "Daily", "Welcome Aboard", "Welcome {[Parameter1]} guests at {[Parameter2]}.",
     0, 0, 1, "visitor_Ride_Structure", "40", "PR00", "Coin", 60),
    ("QD07", "Daily", "Packed Planes", "Fill every seat of {[Parameter2]} {[Parameter1]} times.",
     0, 0, 1, "structure_Full", "3", "ST00", "Gem", 3),
    ("QD08", "Daily", "Ticket Booth", "Earn {[Parameter1]} coins at {[Parameter2]}.",
     0, 0, 1, "coin_Collect_Structure", "500", "ST00", "Coin", 90),
    ("QD09", "Daily", "Crowd Pleaser", "Let {[Parameter1]} guests enjoy a ride.",
     0, 0, 2, "visitor_Ride_General", "150", "", "Coin", 120),
    ("QD10", "Daily", "Workshop", "Upgrade any ride {[Parameter1]} times.",
     0, 0, 2, "structure_Upgrade_General", "12", "", "Gem", 5),
    ("QD11", "Daily", "Money Bags", "Collect {[Parameter1]} coins.",
     0, 0, 2, "coin_Collect", "50000", "", "Coin", 120),
    ("QD12", "Daily", "Chest Diver", "Open {[Parameter1]} floating chests.",
     0, 0, 2, "chest_Open", "2", "", "Gem", 8),
    ("QD13", "Daily", "Smile Collector", "Tap {[Parameter1]} guest emojis.",
     0, 0, 2, "emoji_Click", "12", "", "Coin", 120),
    ("QD14", "Daily", "Sold Out", "Start {[Parameter1]} rides with every seat taken.",
     0, 0, 2, "structure_Full", "10", "", "Coin", 150),
    ("QD15", "Daily", "Spin Cycle", "Let {[Parameter1]} guests ride {[Parameter2]}.",
     0, 0, 2, "visitor_Ride_Structure", "60", "ST01", "Gem", 5),
    ("QD16", "Daily", "Teacup Tills", "Earn {[Parameter1]} coins at {[Parameter2]}.",
     0, 0, 2, "coin_Collect_Structure", "5000", "ST01", "Coin", 150),
    ("QD17", "Daily", "Harbour Master", "Welcome {[Parameter1]} guests at {[Parameter2]}.",
     0, 0, 2, "visitor_Ride_Structure", "120", "PR00", "Coin", 150),
    ("QD18", "Daily", "Park Legend", "Let {[Parameter1]} guests enjoy a ride.",
     0, 0, 3, "visitor_Ride_General", "400", "", "Gem", 10),
    ("QD19", "Daily", "Master Mechanic", "Upgrade any ride {[Parameter1]} times.",
     0, 0, 3, "structure_Upgrade_General", "25", "", "Coin", 300),
    ("QD20", "Daily", "Treasure Trove", "Open {[Parameter1]} floating chests.",
     0, 0, 3, "chest_Open", "3", "", "Gem", 12),
    ("QD21", "Daily", "Mountain of Coins", "Collect {[Parameter1]} coins.",
     0, 0, 3, "coin_Collect", "1000000", "", "Coin", 300),
    ("QD22", "Daily", "Emoji Champion", "Tap {[Parameter1]} guest emojis.",
     0, 0, 3, "emoji_Click", "25", "", "Gem", 10),
    ("QD23", "Daily", "Packed Park", "Start {[Parameter1]} rides with every seat taken.",
     0, 0, 3, "structure_Full", "30", "", "Coin", 300),
    ("QD24", "Daily", "Frequent Flyers", "Let {[Parameter1]} guests ride {[Parameter2]}.",
     0, 0, 3, "visitor_Ride_Structure", "150", "ST00", "Coin", 240),
    ("QD25", "Daily", "Golden Tickets", "Earn {[Parameter1]} coins at {[Parameter2]}.",
     0, 0, 3, "coin_Collect_Structure", "100000", "ST02", "Gem", 10),
]
# Difficulties of successive random quests, cycled.
QUEST_SEQUENCE = [1, 1, 2, 1, 2, 3, 1, 2, 2, 3]

# --- Tasks (taskData.json, group "Achievement") ----------------------------------------
# uid, description, [(quantity, coins, gems) per rank, rank 1 first]
TASKS = [
    ("AC0001", "Own {[Quantity]} attractions", [
        (2, 100, 5), (4, 5000, 5), (6, 1.6e6, 10), (8, 2.6e7, 10), (10, 6.0e9, 15),
        (12, 8.0e10, 15), (15, 1.2e13, 20), (18, 2.6e15, 25), (21, 5.0e18, 30), (24, 7.0e19, 50)]),
    ("AC0002", "Reach park level {[Quantity]}", [
        (3, 3000, 5), (5, 50000, 5), (8, 1.6e6, 10), (10, 2.6e7, 10), (13, 4.0e9, 15),
        (16, 8.0e10, 15), (20, 9.0e12, 20), (25, 1.8e15, 25), (30, 3.0e17, 30), (35, 4.0e19, 35),
        (40, 1.2e21, 40), (45, 3.0e21, 50)]),
    ("AC0003", "Upgrade attractions {[Quantity]} times", [
        (10, 3000, 5), (25, 5000, 5), (50, 1.0e5, 10), (100, 3.0e8, 10), (150, 8.0e10, 15),
        (200, 1.2e13, 15), (250, 2.6e15, 20), (300, 5.0e18, 25), (400, 1.0e21, 30),
        (500, 3.0e21, 50)]),
    ("AC0004", "Collect {[Quantity]} coins", [
        (1000, 100, 5), (1e4, 1000, 5), (1e5, 10000, 10), (1e6, 1e5, 10), (1e7, 1e6, 15),
        (1e8, 1e7, 15), (1e9, 1e8, 20), (1e10, 1e9, 25), (1e11, 1e10, 30), (1e12, 1e11, 50)]),
]

# --- Reward orders ---------------------------------------------------------------------
# (reward, amount, amountAds): coins are seconds of idle earning, gems a count, boosters a
# count of their record's Booster_Duration. amountAds > 0 makes it a video reward.
CHEST_ORDER = [
    ("softCurrency", 120, 0),
    ("hardCurrency", 3, 0),
    ("coinBooster", 1, 0),
    ("softCurrency", 0, 300),
    ("speedBooster", 1, 0),
    ("hardCurrency", 0, 6),
    ("softCurrency", 180, 0),
    ("coinBooster", 0, 3),
    ("softCurrency", 240, 0),
    ("hardCurrency", 2, 0),
    ("speedBooster", 0, 3),
    ("softCurrency", 0, 600),
]
EMOJI_ORDER = [
    ("softCurrency", 0, 180),
    ("coinBooster", 0, 2),
    ("hardCurrency", 0, 3),
    ("softCurrency", 0, 240),
    ("speedBooster", 0, 2),
    ("softCurrency", 60, 0),
    ("hardCurrency", 0, 5),
    ("coinBooster", 0, 3),
    ("softCurrency", 0, 360),
    ("speedBooster", 0, 3),
    ("hardCurrency", 2, 0),
    ("softCurrency", 0, 480),
]

# --- Store product identifiers ----------------------------------------------------------
# The 28 products the store controller knows, plus the two subscription products (never
# registered with the store: their offers are kept unlisted).
PRODUCT_IDS = (
    ["tideway_gempack_%d" % i for i in range(1, 7)]
    + ["tideway_instantcoin_%d" % i for i in range(1, 4)]
    + ["tideway_starterpack_%d" % i for i in range(1, 4)]
    + ["tideway_followpack_%d" % i for i in range(1, 4)]
    + ["tideway_booster_%d" % i for i in range(0, 4)]
    + ["tideway_dailydelivery_%d" % i for i in range(1, 4)]
    + ["tideway_chestpack_%d" % i for i in range(1, 7)]
)
SUBSCRIPTION_IDS = ["com.isleopolis.tideway.vip.apple", "com.isleopolis.tideway.vip.googleplay"]
# Declared with the store controller but not registered: a purchase could not start, so
# their offers are unlisted (Use false).
UNREGISTERED_PRODUCT_IDS = ["tideway_starterpack_2", "tideway_starterpack_3",
                            "tideway_followpack_3", "tideway_dailydelivery_3"]

# --- Shop catalogue (iapData.json) -----------------------------------------------------
# Small offers come first, grouped by kind, each kind a multiple of three shown offers,
# because the shop fills rows of three in catalogue order. Bundles (big views) follow.
# The first row must be a shown small offer. ShowTimer is whole seconds below one day.
#
# Each entry is a dict; missing keys take the defaults of SHOP_DEFAULTS.
SHOP_DEFAULTS = {
    "Use": True, "UID": "", "LinkStructures": "", "ParkLvReq": 0, "Name": "", "Description": "",
    "DescriptionShort1": "", "DescriptionShort2": "", "DescriptionShort3": "",
    "BundleType": "Popular", "StoreType": "Gem", "PurchaseType": "IAP", "PurchaseCost": "",
    "DiscountPerc": 0.0, "Sku": "", "IsConsumable": True, "ShowTimer": 0.0, "Rarity": 1,
    "IsHot": False, "CoinReward": 0.0, "GemReward": 0.0, "HeartReward": 0.0, "ChestReward": 0.0,
    "BoosterReward": "", "StructureReward": "", "CoinDescription": "", "GemDescription": "",
    "HeartDescription": "", "ChestDescription": "", "BoosterDescription": "",
    "StructureDescription": "",
}


def _gem_pack(n, name, cost, gems, rarity, hot=False, discount=0.0):
    return {"UID": "GM%02d00" % n, "Name": name, "Description": "%d Quibbo Munni" % gems,
            "StoreType": "Gem", "PurchaseType": "IAP", "PurchaseCost": cost,
            "DiscountPerc": discount, "Sku": "tideway_gempack_%d" % n, "Rarity": rarity,
            "IsHot": hot, "GemReward": gems}


def _chest_pack(n, name, cost, chests, gems, coins, hearts, rarity, hot=False):
    return {"UID": "CH%02d00" % n, "Name": name,
            "Description": "A treasure chest packed with gems, coins and hearts.",
            "DescriptionShort1": "%d Quibbo Munni" % gems,
            "DescriptionShort2": "Coins for your park", "DescriptionShort3": "Hearts" if hearts else "",
            "StoreType": "Chest", "PurchaseType": "IAP", "PurchaseCost": cost,
            "Sku": "tideway_chestpack_%d" % n, "Rarity": rarity, "IsHot": hot, "ChestReward": chests,
            "GemReward": gems, "CoinReward": coins, "HeartReward": hearts,
            "ChestDescription": "Treasure chest"}


SHOP = [
    # Gem packs (6)
    _gem_pack(1, "Handful of Munni", "0.99", 80, 1),
    _gem_pack(2, "Pouch of Munni", "4.99", 500, 2),
    _gem_pack(3, "Sack of Munni", "9.99", 1200, 3, hot=True),
    _gem_pack(4, "Barrel of Munni", "19.99", 2500, 3, discount=20.0),
    _gem_pack(5, "Crate of Munni", "49.99", 6500, 4),
    _gem_pack(6, "Vault of Munni", "99.99", 14000, 5, discount=30.0),
    # Coin packs (6): three paid, two for gems, one for a video
    {"UID": "CN0100", "Name": "Coin Purse", "Description": "A purse of 50K coins.",
     "StoreType": "Coin", "PurchaseType": "IAP", "PurchaseCost": "1.99",
     "Sku": "tideway_instantcoin_1", "Rarity": 1, "CoinReward": 50000.0},
    {"UID": "CN0200", "Name": "Coin Chest", "Description": "A chest of 5M coins.",
     "StoreType": "Coin", "PurchaseType": "IAP", "PurchaseCost": "4.99",
     "Sku": "tideway_instantcoin_2", "Rarity": 3, "IsHot": True, "CoinReward": 5.0e6},
    {"UID": "CN0300", "Name": "Coin Mountain", "Description": "A mountain of 500M coins.",
     "StoreType": "Coin", "PurchaseType": "IAP", "PurchaseCost": "9.99",
     "Sku": "tideway_instantcoin_3", "Rarity": 5, "CoinReward": 5.0e8},
    {"UID": "CN0400", "Name": "Coin Bag", "Description": "Trade gems for 20K coins.",
     "StoreType": "Coin", "PurchaseType": "Gem", "PurchaseCost": "20", "Rarity": 1,
     "CoinReward": 20000.0},
    {"UID": "CN0500", "Name": "Coin Trunk", "Description": "Trade gems for 2M coins.",
     "StoreType": "Coin", "PurchaseType": "Gem", "PurchaseCost": "120", "DiscountPerc": 25.0,
     "Rarity": 2, "CoinReward": 2.0e6},
    {"UID": "CN0600", "Name": "Free Coins", "Description": "Watch a video for 1K coins.",
     "StoreType": "Coin", "PurchaseType": "WatchVideo", "PurchaseCost": "0", "Rarity": 1,
     "CoinReward": 1000.0},
    # Coin boosters: the permanent one (big view, not consumable), then six small ones
    {"UID": "BO0000", "Name": "Forever Double", "Description": "Double all coins, forever.",
     "StoreType": "Booster", "PurchaseType": "IAP", "PurchaseCost": "7.99",
     "Sku": "tideway_booster_0", "IsConsumable": False, "Rarity": 5, "IsHot": True,
     "BoosterReward": "BC03", "BoosterDescription": "x2 coins forever"},
    {"UID": "BO0100", "Name": "Coin Rush", "Description": "x10 coins for 30 minutes.",
     "StoreType": "Booster", "PurchaseType": "IAP", "PurchaseCost": "0.99",
     "Sku": "tideway_booster_1", "Rarity": 2, "BoosterReward": "BC04",
     "BoosterDescription": "x10 coins for 30 minutes"},
    {"UID": "BO0200", "Name": "Coin Storm", "Description": "x10 coins for 12 hours.",
     "StoreType": "Booster", "PurchaseType": "IAP", "PurchaseCost": "4.99",
     "Sku": "tideway_booster_2", "Rarity": 4, "BoosterReward": "BC05",
     "BoosterDescription": "x10 coins for 12 hours"},
    {"UID": "BO0300", "Name": "Coin Week", "Description": "x4 coins for 7 days.",
     "StoreType": "Booster", "PurchaseType": "IAP", "PurchaseCost": "9.99",
     "Sku": "tideway_booster_3", "Rarity": 4, "BoosterReward": "BC06",
     "BoosterDescription": "x4 coins for 7 days"},
    {"UID": "BO0400", "Name": "Gem Coin Rush", "Description": "x10 coins for 30 minutes.",
     "StoreType": "Booster", "PurchaseType": "Gem", "PurchaseCost": "60", "Rarity": 2,
     "BoosterReward": "BC04", "BoosterDescription": "x10 coins for 30 minutes"},
    {"UID": "BO0500", "Name": "Gem Coin Storm", "Description": "x10 coins for 12 hours.",
     "StoreType": "Booster", "PurchaseType": "Gem", "PurchaseCost": "400", "DiscountPerc": 20.0,
     "Rarity": 3, "BoosterReward": "BC05", "BoosterDescription": "x10 coins for 12 hours"},
    {"UID": "BO0600", "Name": "Gem Coin Week", "Description": "x4 coins for 7 days.",
     "StoreType": "Booster", "PurchaseType": "Gem", "PurchaseCost": "600", "Rarity": 3,
     "BoosterReward": "BC06", "BoosterDescription": "x4 coins for 7 days"},
    # Chest packs (6). The grant does not credit ChestReward, so each carries real contents.
    _chest_pack(1, "Wooden Chest", "0.99", 1, 50, 10000.0, 0, 1),
    _chest_pack(2, "Iron Chest", "2.99", 2, 200, 200000.0, 1, 2),
    _chest_pack(3, "Silver Chest", "4.99", 3, 400, 2.0e6, 2, 3),
    _chest_pack(4, "Golden Chest", "9.99", 5, 900, 2.0e7, 3, 3, hot=True),
    _chest_pack(5, "Royal Chest", "19.99", 8, 2000, 2.0e8, 5, 4),
    _chest_pack(6, "Legendary Chest", "49.99", 15, 5500, 2.0e9, 10, 5),
    # Bundles
    {"UID": "SP0100", "Name": "Starter Pack", "StoreType": "BundlePack",
     "BundleType": "SpecialOffers", "Description": "A flying start for new park owners!",
     "DescriptionShort1": "300 Quibbo Munni", "DescriptionShort2": "20K coins",
     "DescriptionShort3": "30 minutes of x10 coins", "PurchaseType": "IAP", "PurchaseCost": "1.99",
     "DiscountPerc": 60.0, "Sku": "tideway_starterpack_1", "ShowTimer": 86340.0, "Rarity": 4,
     "IsHot": True, "GemReward": 300.0, "CoinReward": 20000.0, "BoosterReward": "BC04",
     "BoosterDescription": "x10 coins for 30 minutes"},
    {"UID": "SP0200", "Use": False, "Name": "Builder Pack", "StoreType": "BundlePack",
     "BundleType": "SpecialOffers", "Description": "Reserved for a later special offer.",
     "PurchaseType": "IAP", "PurchaseCost": "4.99", "Sku": "tideway_starterpack_2", "Rarity": 4,
     "GemReward": 800.0, "CoinReward": 5.0e6},
    {"UID": "SP0300", "Use": False, "Name": "Tycoon Pack", "StoreType": "BundlePack",
     "BundleType": "SpecialOffers", "Description": "Reserved for a later special offer.",
     "PurchaseType": "IAP", "PurchaseCost": "9.99", "Sku": "tideway_starterpack_3", "Rarity": 5,
     "GemReward": 2000.0, "CoinReward": 5.0e8},
    {"UID": "FP0100", "Name": "Island Hopper Bundle", "StoreType": "BundlePack",
     "BundleType": "EventSeason", "ParkLvReq": 8, "LinkStructures": "",
     "Description": "Summer on Palm Isle: the Golden Ferris Wheel and a pile of gems.",
     "DescriptionShort1": "Golden Ferris Wheel", "DescriptionShort2": "500 Quibbo Munni",
     "DescriptionShort3": "3 hearts", "PurchaseType": "IAP", "PurchaseCost": "4.99",
     "DiscountPerc": 40.0, "Sku": "tideway_followpack_1", "Rarity": 4, "GemReward": 500.0,
     "HeartReward": 3.0, "StructureReward": "PM00",
     "StructureDescription": "Permanent EXTRA Golden Ferris Wheel"},
    {"UID": "FP0200", "Name": "Reef Explorer Bundle", "StoreType": "BundlePack",
     "BundleType": "Popular", "ParkLvReq": 16,
     "Description": "Dive in: the Mermaid Lagoon and a chest of gems.",
     "DescriptionShort1": "Mermaid Lagoon", "DescriptionShort2": "1000 Quibbo Munni",
     "PurchaseType": "IAP", "PurchaseCost": "9.99", "DiscountPerc": 40.0,
     "Sku": "tideway_followpack_2", "Rarity": 5, "GemReward": 1000.0, "StructureReward": "PM01",
     "StructureDescription": "Permanent EXTRA Mermaid Lagoon"},
    {"UID": "FP0300", "Use": False, "Name": "Volcano Bundle", "StoreType": "BundlePack",
     "BundleType": "EventSeason", "Description": "Reserved for a later event.",
     "PurchaseType": "IAP", "PurchaseCost": "19.99", "Sku": "tideway_followpack_3", "Rarity": 5,
     "GemReward": 3000.0},
    {"UID": "DD0100", "Name": "Daily Munni Delivery", "StoreType": "BundlePack",
     "BundleType": "DailyDeals", "Description": "50 gems now and every day for 30 days.",
     "DescriptionShort1": "50 Quibbo Munni a day", "DescriptionShort2": "30 days",
     "PurchaseType": "IAP", "PurchaseCost": "2.99", "Sku": "tideway_dailydelivery_1", "Rarity": 3,
     "GemReward": 50.0},
    {"UID": "DD0200", "Name": "Daily Treasure Delivery", "StoreType": "BundlePack",
     "BundleType": "DailyDeals", "Description": "Gems, coins and a heart every day for 30 days.",
     "DescriptionShort1": "100 Quibbo Munni a day", "DescriptionShort2": "100K coins a day",
     "DescriptionShort3": "1 heart a day", "PurchaseType": "IAP", "PurchaseCost": "6.99",
     "Sku": "tideway_dailydelivery_2", "Rarity": 4, "IsHot": True, "GemReward": 100.0,
     "CoinReward": 100000.0, "HeartReward": 1.0},
    {"UID": "DD0300", "Use": False, "Name": "Daily Royal Delivery", "StoreType": "BundlePack",
     "BundleType": "DailyDeals", "Description": "Reserved for a later daily deal.",
     "PurchaseType": "IAP", "PurchaseCost": "14.99", "Sku": "tideway_dailydelivery_3",
     "Rarity": 5, "GemReward": 250.0},
    # Premium structures for gems: the repair button of each opens its offer.
    {"UID": "PM0000", "Name": "Golden Ferris Wheel", "StoreType": "BundlePack",
     "BundleType": "Popular", "ParkLvReq": 8, "LinkStructures": "PM00",
     "Description": "Repair the Golden Ferris Wheel on Palm Isle. It stays through every rebuild.",
     "DescriptionShort1": "Premium ride", "DescriptionShort2": "Keeps its level on prestige",
     "PurchaseType": "Gem", "PurchaseCost": "250", "Rarity": 4, "StructureReward": "PM00",
     "StructureDescription": "Permanent EXTRA Golden Ferris Wheel"},
    {"UID": "PM0100", "Name": "Mermaid Lagoon", "StoreType": "BundlePack",
     "BundleType": "Popular", "ParkLvReq": 16, "LinkStructures": "PM01",
     "Description": "Repair the Mermaid Lagoon on the Coral Reef. It stays through every rebuild.",
     "DescriptionShort1": "Premium ride", "DescriptionShort2": "Keeps its level on prestige",
     "PurchaseType": "Gem", "PurchaseCost": "400", "Rarity": 5, "StructureReward": "PM01",
     "StructureDescription": "Permanent EXTRA Mermaid Lagoon"},
    {"UID": "PR0200", "Name": "Captain's Premium Pier", "StoreType": "BundlePack",
     "BundleType": "Popular", "ParkLvReq": 26, "LinkStructures": "PR02",
     "Description": "Open a luxury pier on Volcano Peak. Its yachts stay through every rebuild.",
     "DescriptionShort1": "Premium pier", "DescriptionShort2": "Keeps its level on prestige",
     "PurchaseType": "Gem", "PurchaseCost": "600", "Rarity": 5, "StructureReward": "PR02",
     "StructureDescription": "Permanent EXTRA Captain's Premium Pier"},
    # Subscriptions: never registered with the store, so unlisted.
    {"UID": "VP0100", "Use": False, "Name": "VIP Pass", "StoreType": "BundlePack",
     "BundleType": "Popular", "Description": "Reserved for the VIP subscription.",
     "PurchaseType": "IAP", "PurchaseCost": "4.99", "Sku": SUBSCRIPTION_IDS[0],
     "IsConsumable": False, "Rarity": 5, "GemReward": 100.0},
    {"UID": "VP0200", "Use": False, "Name": "VIP Pass", "StoreType": "BundlePack",
     "BundleType": "Popular", "Description": "Reserved for the VIP subscription.",
     "PurchaseType": "IAP", "PurchaseCost": "4.99", "Sku": SUBSCRIPTION_IDS[1],
     "IsConsumable": False, "Rarity": 5, "GemReward": 100.0},
]

# --- Economy model ---------------------------------------------------------------------
# Layout figures the model assumes (the world template decides the real ones).
MODEL = {
    "maximum_visitors": 60,
    "pier_bridge_length": 8.0,     # boat to island, each way
    "island_path_length": 36.0,    # one loop over an island's paths
    "bridge_length": 12.0,         # each way
    "boarding_seconds": 2.0,       # a boat's stay for leaving guests
    "prepare_seconds": 1.0,        # a ride's wait for latecomers
    "hours": 10.0,                 # how long the model plays, prestiging when it can
    "full_run_hours": 20.0,        # how long the second model plays without prestige
}
TARGETS = {
    "first_upgrade_seconds": 60.0,
    "level2_seconds": 300.0,
    "first_prestige_min_hours": 1.0,
    "first_prestige_max_hours": 8.0,
    "new_structure_max_wait_minutes": 30.0,
}


# ======================================================================================
# Number forms
# ======================================================================================

FLOAT32_MAX = 3.4028235e38


def nice(x, sig=3):
    """x rounded to `sig` significant digits (designer-friendly prices)."""
    if x == 0:
        return 0.0
    digits = sig - int(math.floor(math.log10(abs(x)))) - 1
    return round(x, digits)


def coins_value(x):
    """A price or reward in whole coins, 3 significant digits, never below 1 when above 0."""
    if x <= 0:
        return 0
    return max(1, int(nice(x, 3))) if x < 1e15 else nice(x, 3)


def big(x):
    """A SuperBigFloat in its file form: a JSON number below 1e15, a run of digits above
    (the design-sheet form keeps six significant digits, so the value is rounded to them)."""
    if x < 0 or not math.isfinite(x):
        raise ValueError("amount out of range: %r" % (x,))
    if x < 1e15:
        r = nice(x, 6) if x else 0
        return int(r) if float(r).is_integer() else float(r)
    mantissa, exponent = ("%.5e" % x).split("e")
    digits = mantissa.replace(".", "")
    return digits + "0" * (int(exponent) - 5)


def big_value(v):
    """The amount a file value stands for (number, digit run or design-sheet text)."""
    if isinstance(v, dict):
        return v["value"] * 1000.0 ** v["notation"]
    if isinstance(v, (int, float)):
        return float(v)
    return sheet_amount(v)


def sheet_amount(s):
    """How the design sheet reads an amount text: a head of six characters above 100000 is
    a run of digits whose remaining characters count as zeros; anything else is parsed
    whole. Returns None when the text is not a number."""
    def as_float(t):
        try:
            return float(t)
        except ValueError:
            return None
    if len(s) >= 6:
        head = as_float(s[:6])
        if head is None:
            return None
        if head > 100000:
            return head * 10.0 ** (len(s) - 6)
    return as_float(s)


# ======================================================================================
# Builders
# ======================================================================================

def count_at_or_below(levels, n):
    return sum(1 for lv in levels if lv <= n)


def level_row(n, soft, hard, ticket, capacity, duration, queue, unload, gems):
    return {
        "thisLevel": n,
        "upgradeCostSoftCurrency": big(soft),
        "upgradeCostHardCurrency": big(hard),
        "ticketPrice": big(ticket),
        "BoosterAdj": 1.0,
        "capacity": capacity,
        "duration": round(duration, 2),
        "queueCount": queue,
        "unloadTime": round(unload, 2),
        "levelTargetGemReward": gems,
    }


def strictly_rising(values):
    """Rounded prices must still rise level after level."""
    out = []
    for v in values:
        if out and v <= out[-1]:
            v = out[-1] + (1 if out[-1] < 1000 else nice(out[-1] * 0.01, 2))
        out.append(v)
    return out


def ride_levels(cost1, ticket1, cap1, dur1, queue1):
    c = RIDE_CURVE
    costs = strictly_rising([coins_value(cost1 * c["cost_growth"] ** (n - 1))
                             for n in range(1, RIDE_LEVELS + 1)])
    rows = []
    for n in range(1, RIDE_LEVELS + 1):
        milestones = count_at_or_below(c["gem_rewards"].keys(), n)
        ticket = nice(ticket1 * c["ticket_growth"] ** (n - 1) * c["milestone_bonus"] ** milestones)
        rows.append(level_row(
            n, costs[n - 1], 0, ticket,
            cap1 + count_at_or_below(c["capacity_levels"], n),
            dur1 * c["duration_factor"] ** count_at_or_below(c["duration_levels"], n),
            queue1 + (n - 1) // c["queue_every"], 0.0, c["gem_rewards"].get(n, 0)))
    return rows


def gem_prices(first_price, first_upgrade, growth, count):
    """Row 1 holds the build (repair) price; the upgrades start small and rise."""
    return [first_price] + strictly_rising([max(1, int(round(first_upgrade * growth ** (n - 2))))
                                            for n in range(2, count + 1)])


def premium_levels(gems1, ticket1, cap1, dur1, queue1):
    c = PREMIUM_CURVE
    gems = gem_prices(gems1, c["gem_cost_first_upgrade"], c["gem_cost_growth"], PREMIUM_LEVELS)
    rows = []
    for n in range(1, PREMIUM_LEVELS + 1):
        milestones = count_at_or_below(c["gem_rewards"].keys(), n)
        ticket = nice(ticket1 * c["ticket_growth"] ** (n - 1) * c["milestone_bonus"] ** milestones)
        rows.append(level_row(
            n, 0, gems[n - 1], ticket,
            cap1 + count_at_or_below(c["capacity_levels"], n),
            dur1 * c["duration_factor"] ** count_at_or_below(c["duration_levels"], n),
            queue1 + (n - 1) // c["queue_every"], 0.0, c["gem_rewards"].get(n, 0)))
    return rows


def pier_levels(premium, price1, ticket1, cap1, dur1, unload1, queue1):
    c = PIER_CURVE
    if premium:
        hard = gem_prices(price1, c["gem_cost_first_upgrade"], c["gem_cost_growth"], PIER_LEVELS)
        soft = [0] * PIER_LEVELS
    else:
        soft = strictly_rising([coins_value(price1 * c["cost_growth"] ** (n - 1))
                                for n in range(1, PIER_LEVELS + 1)])
        hard = [0] * PIER_LEVELS
    rows = []
    for n in range(1, PIER_LEVELS + 1):
        rows.append(level_row(
            n, soft[n - 1], hard[n - 1], nice(ticket1 * c["ticket_growth"] ** (n - 1)),
            cap1 + count_at_or_below(c["capacity_levels"], n),
            dur1 * c["duration_factor"] ** count_at_or_below(c["duration_levels"], n),
            queue1 + (n - 1) // c["queue_every"],
            unload1 * c["unload_factor"] ** (n // 5), c["gem_rewards"].get(n, 0)))
    return rows


def object_data(icon, name, uid, description):
    return {"icon": icon, "displayName": name, "uniqueID": uid, "description": description}


def unlock_levels():
    """Park level whose reward names each structure; premium ones from their shop offer."""
    unlock = {}
    for lv, _, r1, r2, _, _ in PARK_LEVELS:
        for r in (r1, r2):
            if r:
                unlock[r] = lv
    for offer in SHOP:
        o = dict(SHOP_DEFAULTS, **offer)
        if o["StructureReward"] and o["Use"]:
            prev = unlock.get(o["StructureReward"])
            lv = max(o["ParkLvReq"], 1)
            unlock[o["StructureReward"]] = lv if prev is None else min(prev, lv)
    return unlock


def skin_records():
    """Default skins first for every structure, then the extra skins in table order."""
    skins = []
    for uid, name, _ in structure_names():
        skins.append(dict(object_data("skins/%s00" % uid, "Classic", uid + "00",
                                      "The original %s." % name),
                          data={"Target_Structure": uid, "Effect_Type": "None", "Effect_Qty": 0.0,
                                "Effect_Multiplier": 0.0, "Unlock_At_Lv": 0, "Price": 0.0},
                          model="%s_00" % uid))
    for sid, target, name, desc, effect, qty, mult, lv, price in EXTRA_SKINS:
        skins.append(dict(object_data("skins/" + sid, name, sid, desc),
                          data={"Target_Structure": target, "Effect_Type": effect,
                                "Effect_Qty": float(qty), "Effect_Multiplier": float(mult),
                                "Unlock_At_Lv": lv, "Price": float(price)},
                          model="%s_%s" % (target, sid[len(target):])))
    return skins


def structure_names():
    names = [(r[0], r[2], r[1]) for r in RIDES] + [(p[0], p[2], p[1]) for p in PREMIUM_RIDES]
    names += [(p[0], p[2], p[1]) for p in PIERS] + [(b[0], b[2], b[1]) for b in BRIDGES]
    order = {uid: i for i, uid in enumerate(STRUCTURE_ORDER)}
    return sorted(names, key=lambda t: order[t[0]])


# Park layout order: island by island, pier first, bridge to the next island last.
STRUCTURE_ORDER = ["PR00", "ST00", "ST01", "ST02", "ST03", "BR00",
                   "ST04", "ST05", "ST06", "ST07", "PM00", "BR01",
                   "PR01", "ST08", "ST09", "ST10", "ST11", "PM01", "BR02",
                   "PR02", "ST12", "ST13", "ST14", "ST15", "RC00"]


def structure_records():
    for uid, _, island in structure_names():
        if uid not in PARK_IDS.get(island, []):
            raise DataError("%s is placed on island %d; the park has it elsewhere" % (uid, island))
    unlock = unlock_levels()
    skins_by_target = {}
    for s in skin_records():
        skins_by_target.setdefault(s["data"]["Target_Structure"], []).append(s["uniqueID"])
    records = {}

    def add(uid, name, desc, levels, is_bridge=False, release=0.0):
        rec = object_data("icons/structures/" + uid, name, uid, desc)
        rec.update(unlockAtLv=unlock.get(uid, 0), levels=levels, isBridge=is_bridge,
                   skinsDatas=skins_by_target.get(uid, []), consumeCooldown=0.0,
                   releaseCooldown=release)
        records[uid] = rec

    for uid, island, name, desc, cost, ticket, cap, dur, queue in RIDES:
        add(uid, name, desc, ride_levels(cost, ticket, cap, dur, queue),
            release=0.2 if uid == "RC00" else 0.0)
    for uid, island, name, desc, gems, ticket, cap, dur, queue in PREMIUM_RIDES:
        add(uid, name, desc, premium_levels(gems, ticket, cap, dur, queue))
    for uid, island, name, desc, premium, price, ticket, cap, dur, unload, queue in PIERS:
        add(uid, name, desc, pier_levels(premium, price, ticket, cap, dur, unload, queue))
    for uid, island, name, desc, price, gems in BRIDGES:
        add(uid, name, desc,
            [level_row(1, coins_value(price), 0, 0, 0, 0.0, 0, 0.0, gems)], is_bridge=True)
    return [records[uid] for uid in STRUCTURE_ORDER]


def experience_record():
    rows = [{"experienceSource": s, "amount": float(a), "frequencyInSec": float(f)}
            for s, a, f in EXPERIENCE_SOURCES]
    # The named fields as the sync fills them: row by row, a later row of a source wins.
    named = {"passiveExp": 0.0, "passiveExpCooldown": 0.0, "guestEntersParkExp": 0.0,
             "guestFinishRideExp": 0.0, "structuresUpgradeExp": 0.0}
    for r in rows:
        src = r["experienceSource"]
        if src == "Passive":
            named["passiveExp"], named["passiveExpCooldown"] = r["amount"], r["frequencyInSec"]
        elif src == "guest enters park":
            named["guestEntersParkExp"] = r["amount"]
        elif src == "guest finish ride":
            named["guestFinishRideExp"] = r["amount"]
        elif src == "structure upgrade":
            named["structuresUpgradeExp"] = r["amount"]
    return dict(data=rows, **named)


def park_level_records():
    out, total = [], 0
    for lv, step, r1, r2, coins, gems in PARK_LEVELS:
        total += step
        out.append({"parkLevel": lv, "experienceNeeded": big(total),
                    "rewardType1": "Structure" if r1 else "", "rewardVar1": r1,
                    "rewardType2": "Structure" if r2 else "", "rewardVar2": r2,
                    "coinQuantity": float(coins), "gemQuantity": float(gems)})
    return out


def prestige_record():
    rows = [{"prestigeLevel": lv, "PrestigeCost": float(cost), "showLevelRequirement": show,
             "parkLevelRequirement": req, "ticketMultiplier": float(mult),
             "rewardType_1": "Prestige", "rewardVar_1": float(tickets),
             "rewardType_2": "Coin", "rewardVar_2": float(coins),
             "rewardType_3": "Gem", "rewardVar_3": float(gems)}
            for lv, cost, show, req, mult, tickets, coins, gems in PRESTIGE]
    return {"prestigeLevelData": [{"worldId": WORLD_TEMPLATES[0], "data": rows}]}


def booster_record():
    out = []
    for (uid, name, icon, desc, btype, usage, mf, df, cf, m, d, c) in BOOSTERS:
        out.append(dict(object_data(icon, name, uid, desc),
                        data={"Booster_Type": btype, "Booster_Usage": usage,
                              "Booster_Multiplier_Free": float(mf),
                              "Booster_Duration_Free": float(df),
                              "Booster_CoolDown_Free": float(cf), "Booster_Multiplier": float(m),
                              "Booster_Duration": float(d), "Booster_CoolDown": float(c)}))
    return {"data": out}


def quest_records():
    return [{"displayName": name, "uniqueID": uid, "description": desc,
             "data": {"Group": group, "StartExp": float(start), "EndExp": float(end),
                      "Difficulty": diff, "Type": qtype, "Parameter1": p1, "Parameter2": p2,
                      "Reward": reward, "Reward_Qty": qty}}
            for (uid, group, name, desc, start, end, diff, qtype, p1, p2, reward, qty) in QUESTS]


def task_record():
    rows = []
    for uid, desc, ranks in TASKS:
        for rank, (qty, coins, gems) in enumerate(ranks, start=1):
            rows.append({"uniqueID": uid, "description": desc, "rank": rank,
                         "quantity": float(qty), "coinQuantity": float(coins),
                         "gemQuantity": float(gems)})
    return {"tasksDatas": [{"taskGroup": "Achievement", "data": rows}]}


SHOP_FLOAT_FIELDS = ("DiscountPerc", "ShowTimer", "CoinReward", "GemReward", "HeartReward",
                     "ChestReward")


def shop_records():
    out = []
    for offer in SHOP:
        unknown = set(offer) - set(SHOP_DEFAULTS)
        if unknown:
            raise DataError("shop offer %s: unknown fields %s" % (offer.get("UID"), sorted(unknown)))
        o = dict(SHOP_DEFAULTS, **offer)
        for f in SHOP_FLOAT_FIELDS:
            o[f] = float(o[f])
        out.append({k: o[k] for k in SHOP_DEFAULTS})
    return {"iapContents": out}


def shop_icon_records():
    return [object_data("icons/shop/" + o["UID"], o["Name"], o["UID"], o["Description"])
            for o in (dict(SHOP_DEFAULTS, **x) for x in SHOP)]


def reward_order(entries):
    return {"rewardOrder": [{"reward": r, "amount": float(a), "amountAds": float(ads)}
                            for r, a, ads in entries]}


def currency_record(field):
    for f, uid, name, icon, desc, ctype in CURRENCIES:
        if f == field:
            return dict(object_data(icon, name, uid, desc), currencyType=ctype)
    raise DataError("no currency record for " + field)


def build_database():
    """Every top-level field of the design database, in record order."""
    db = {
        "visitorsDatas": [{"speed": float(s)} for s in VISITOR_SPEEDS],
        "structuresDatas": structure_records(),
        "experienceDatas": experience_record(),
        "boosterData": booster_record(),
        "worldData": {"worlds": list(WORLD_TEMPLATES)},
    }
    for field in ("softCurrencyData", "hardCurrencyData", "prestigeCurrencyData",
                  "heartCurrencyData", "iapCurrencyData", "watchAdsCurrencyData",
                  "finishQuestCurrencyData"):
        db[field] = currency_record(field)
    db.update({
        "questSequence": {"difficultSeq": list(QUEST_SEQUENCE)},
        "questData": quest_records(),
        "structuresSkinsDatas": skin_records(),
        "iapData": shop_records(),
        "expUnlocksData": {"data": [{"UnlockFeature": f, "EXP_requirement": float(e),
                                     "Description": d} for f, e, d in EXP_UNLOCKS]},
        "iapRewardDatas": shop_icon_records(),
        "experienceLevelDatas": park_level_records(),
        "prestigeData": prestige_record(),
        "taskData": task_record(),
        "floatingChestBoxOrder": reward_order(CHEST_ORDER),
        "emojiOrder": reward_order(EMOJI_ORDER),
    })
    return db


def build_gamedata():
    return {k: (float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v)
            for k, v in TUNING}


# ======================================================================================
# The data format: records, fields in order, value kinds
# ======================================================================================

class DataError(Exception):
    pass


ENUMS = {
    "CurrencyType": ["soft", "hard", "prestige", "heart", "iap", "watchAds", "finishQuest",
                     "iapCoinBooster"],
    "BoosterType": ["Coin", "Speed"],
    "QuestType": ["structure_Upgrade_General", "chest_Open", "visitor_Ride_General",
                  "visitor_Ride_Structure", "coin_Collect_Structure", "coin_Collect",
                  "structure_Full", "emoji_Click", "none"],
    "RewardType": ["LootBox", "Coin", "Gem", "Prestige", "Heart", "IAP", "WatchAds",
                   "FinishQuest"],
    "SkinsEffectType": ["None", "Capacity", "TicketPrice", "Duration"],
    "EXPUnlocksType": ["FloatingBox", "VideoEmoji", "VideoCoinBooster", "parkUpgradeDoubleEffect"],
    "BundleType": ["Popular", "EventSeason", "SpecialOffers", "DailyDeals"],
    "StoreType": ["Gem", "Coin", "BundlePack", "Booster", "Chest"],
    "PurchaseType": ["IAP", "Gem", "WatchVideo"],
    "OrderReward": ["softCurrency", "hardCurrency", "coinBooster", "speedBooster"],
}

OBJECT_DATA = [("icon", "icon"), ("displayName", "text"), ("uniqueID", "uid"),
               ("description", "text")]

RECORDS = {
    "GameData.Data": [(k, "bool" if isinstance(v, bool) else "float") for k, v in TUNING],
    "GameVersionData": [(k, "text") for k, _ in GAME_VERSION],
    "VisitorsData": [("speed", "float")],
    "CurrencyData": OBJECT_DATA + [("currencyType", ("enum", "CurrencyType"))],
    "StructuresData": OBJECT_DATA + [
        ("unlockAtLv", "int"), ("levels", ("list", ("rec", "StructureLevelData"))),
        ("isBridge", "bool"), ("skinsDatas", ("list", "text")), ("consumeCooldown", "float"),
        ("releaseCooldown", "float")],
    "StructureLevelData": [
        ("thisLevel", "int"), ("upgradeCostSoftCurrency", "big"),
        ("upgradeCostHardCurrency", "big"), ("ticketPrice", "big"), ("BoosterAdj", "float"),
        ("capacity", "int"), ("duration", "float"), ("queueCount", "int"),
        ("unloadTime", "float"), ("levelTargetGemReward", "int")],
    "WorldData": [("worlds", ("list", "text"))],
    "ExperienceData": [
        ("data", ("list", ("rec", "ExperienceData.Data"))), ("passiveExp", "float"),
        ("passiveExpCooldown", "float"), ("guestEntersParkExp", "float"),
        ("guestFinishRideExp", "float"), ("structuresUpgradeExp", "float")],
    "ExperienceData.Data": [("experienceSource", "text"), ("amount", "float"),
                            ("frequencyInSec", "float")],
    "BoosterData": [("data", ("list", ("rec", "BoosterContentData")))],
    "BoosterContentData": OBJECT_DATA + [("data", ("rec", "BoosterContentData.Data"))],
    "BoosterContentData.Data": [
        ("Booster_Type", ("enum", "BoosterType")), ("Booster_Usage", "text"),
        ("Booster_Multiplier_Free", "float"), ("Booster_Duration_Free", "float"),
        ("Booster_CoolDown_Free", "float"), ("Booster_Multiplier", "float"),
        ("Booster_Duration", "float"), ("Booster_CoolDown", "float")],
    "QuestSequence": [("difficultSeq", ("list", "int"))],
    "QuestData": [("displayName", "text"), ("uniqueID", "text"), ("description", "text"),
                  ("data", ("rec", "QuestData.Data"))],
    "QuestData.Data": [
        ("Group", "text"), ("StartExp", "float"), ("EndExp", "float"), ("Difficulty", "int"),
        ("Type", ("enum", "QuestType")), ("Parameter1", "text"), ("Parameter2", "text"),
        ("Reward", ("enum", "RewardType")), ("Reward_Qty", "int")],
    "StructuresSkinsData": OBJECT_DATA + [("data", ("rec", "StructuresSkinsData.Data")),
                                          ("model", "text")],
    "StructuresSkinsData.Data": [
        ("Target_Structure", "text"), ("Effect_Type", ("enum", "SkinsEffectType")),
        ("Effect_Qty", "float"), ("Effect_Multiplier", "float"), ("Unlock_At_Lv", "int"),
        ("Price", "float")],
    "IAPData": [("iapContents", ("list", ("rec", "IAPContentData")))],
    "IAPContentData": [
        ("Use", "bool"), ("UID", "text"), ("LinkStructures", "text"), ("ParkLvReq", "int"),
        ("Name", "text"), ("Description", "text"), ("DescriptionShort1", "text"),
        ("DescriptionShort2", "text"), ("DescriptionShort3", "text"),
        ("BundleType", ("enum", "BundleType")), ("StoreType", ("enum", "StoreType")),
        ("PurchaseType", ("enum", "PurchaseType")), ("PurchaseCost", "text"),
        ("DiscountPerc", "float"), ("Sku", "text"), ("IsConsumable", "bool"),
        ("ShowTimer", "float"), ("Rarity", "int"), ("IsHot", "bool"), ("CoinReward", "float"),
        ("GemReward", "float"), ("HeartReward", "float"), ("ChestReward", "float"),
        ("BoosterReward", "text"), ("StructureReward", "text"), ("CoinDescription", "text"),
        ("GemDescription", "text"), ("HeartDescription", "text"), ("ChestDescription", "text"),
        ("BoosterDescription", "text"), ("StructureDescription", "text")],
    "EXPUnlocksData": [("data", ("list", ("rec", "EXPUnlocksContentData")))],
    "EXPUnlocksContentData": [("UnlockFeature", ("enum", "EXPUnlocksType")),
                              ("EXP_requirement", "float"), ("Description", "text")],
    "IAPRewardData": OBJECT_DATA,
    "ExperienceLevelData": [
        ("parkLevel", "int"), ("experienceNeeded", "big"), ("rewardType1", "text"),
        ("rewardVar1", "text"), ("rewardType2", "text"), ("rewardVar2", "text"),
        ("coinQuantity", "float"), ("gemQuantity", "float")],
    "PrestigeData": [("prestigeLevelData", ("list", ("rec", "PrestigeLevelData")))],
    "PrestigeLevelData": [("worldId", "text"),
                          ("data", ("list", ("rec", "PrestigeLevelData.Data")))],
    "PrestigeLevelData.Data": [
        ("prestigeLevel", "int"), ("PrestigeCost", "float"), ("showLevelRequirement", "int"),
        ("parkLevelRequirement", "int"), ("ticketMultiplier", "float"), ("rewardType_1", "text"),
        ("rewardVar_1", "float"), ("rewardType_2", "text"), ("rewardVar_2", "float"),
        ("rewardType_3", "text"), ("rewardVar_3", "float")],
    "TaskData": [("tasksDatas", ("list", ("rec", "TasksData")))],
    "TasksData": [("taskGroup", "text"), ("data", ("list", ("rec", "TasksData.Data")))],
    "TasksData.Data": [("uniqueID", "text"), ("description", "text"), ("rank", "int"),
                       ("quantity", "float"), ("coinQuantity", "float"),
                       ("gemQuantity", "float")],
    "RewardOrder": [("rewardOrder", ("list", ("rec", "RewardOrder.Data")))],
    "RewardOrder.Data": [("reward", ("enum", "OrderReward")), ("amount", "float"),
                         ("amountAds", "float")],
}

# The database fields in record order, each with its file's value kind.
DATABASE_FILES = [
    ("visitorsDatas", ("list", ("rec", "VisitorsData"))),
    ("structuresDatas", ("list", ("rec", "StructuresData"))),
    ("experienceDatas", ("rec", "ExperienceData")),
    ("boosterData", ("rec", "BoosterData")),
    ("worldData", ("rec", "WorldData")),
    ("softCurrencyData", ("rec", "CurrencyData")),
    ("hardCurrencyData", ("rec", "CurrencyData")),
    ("prestigeCurrencyData", ("rec", "CurrencyData")),
    ("heartCurrencyData", ("rec", "CurrencyData")),
    ("iapCurrencyData", ("rec", "CurrencyData")),
    ("watchAdsCurrencyData", ("rec", "CurrencyData")),
    ("finishQuestCurrencyData", ("rec", "CurrencyData")),
    ("questSequence", ("rec", "QuestSequence")),
    ("questData", ("list", ("rec", "QuestData"))),
    ("structuresSkinsDatas", ("list", ("rec", "StructuresSkinsData"))),
    ("iapData", ("rec", "IAPData")),
    ("expUnlocksData", ("rec", "EXPUnlocksData")),
    ("iapRewardDatas", ("list", ("rec", "IAPRewardData"))),
    ("experienceLevelDatas", ("list", ("rec", "ExperienceLevelData"))),
    ("prestigeData", ("rec", "PrestigeData")),
    ("taskData", ("rec", "TaskData")),
    ("floatingChestBoxOrder", ("rec", "RewardOrder")),
    ("emojiOrder", ("rec", "RewardOrder")),
]
INT32 = (-2 ** 31, 2 ** 31 - 1)


def check_shape(value, kind, where):
    """Type and field-order check of one value against the format; raises DataError."""
    def fail(msg):
        raise DataError("%s: %s" % (where, msg))

    if isinstance(kind, tuple):
        tag, arg = kind
        if tag == "list":
            if not isinstance(value, list):
                fail("expected an array")
            for i, item in enumerate(value):
                check_shape(item, arg, "%s/%d" % (where, i))
        elif tag == "enum":
            if value not in ENUMS[arg]:
                fail("%r is not a member of %s" % (value, arg))
        elif tag == "rec":
            if not isinstance(value, dict):
                fail("expected an object")
            fields = RECORDS[arg]
            names = [f for f, _ in fields]
            if list(value.keys()) != names:
                extra = [k for k in value if k not in names]
                missing = [k for k in names if k not in value]
                fail("fields of %s differ: unknown %s, missing %s, order %s"
                     % (arg, extra, missing, list(value.keys())))
            for f, k in fields:
                check_shape(value[f], k, "%s/%s" % (where, f))
        return
    if kind in ("text", "icon", "uid"):
        if not isinstance(value, str):
            fail("expected a string")
        if kind == "uid" and not value:
            fail("uniqueID is required")
    elif kind == "bool":
        if not isinstance(value, bool):
            fail("expected true or false")
    elif kind == "int":
        if isinstance(value, bool) or not isinstance(value, int):
            fail("expected an integer")
        if not INT32[0] <= value <= INT32[1]:
            fail("integer out of 32-bit range")
    elif kind == "float":
        if isinstance(value, bool) or not isinstance(value, (int, float)):
            fail("expected a number")
        if not math.isfinite(value) or abs(value) > FLOAT32_MAX:
            fail("number out of float range")
    elif kind == "big":
        if isinstance(value, str):
            amount = sheet_amount(value)
            if amount is None or not math.isfinite(amount):
                fail("amount text %r is not a number" % value)
            if amount < 0:
                fail("negative amount")
            try:
                exact = float(value)
            except ValueError:
                exact = None
            if exact is None or abs(amount - exact) > 1e-9 * max(abs(exact), 1.0):
                fail("amount text %r reads as %r in the design-sheet form; write a plain "
                     "number or a run of digits" % (value, amount))
        elif isinstance(value, bool) or not isinstance(value, (int, float)):
            fail("expected an amount (number or text)")
        elif not math.isfinite(value) or value < 0:
            fail("amount out of range")
    else:
        raise AssertionError(kind)


# ======================================================================================
# Content checks: references, identifiers and the promises other parts of the game rely on
# ======================================================================================

PARK_IDS = {
    0: ["PR00", "ST00", "ST01", "ST02", "ST03", "BR00"],
    1: ["ST04", "ST05", "ST06", "ST07", "PM00", "BR01"],
    2: ["PR01", "ST08", "ST09", "ST10", "ST11", "PM01", "BR02"],
    3: ["PR02", "ST12", "ST13", "ST14", "ST15", "RC00"],
}
PREMIUM_IDS = {"PM00", "PM01", "PR02"}
BOOSTER_IDS = {"BS00": "Speed", "BS01": "Speed", "BS02": "Speed", "BC00": "Coin", "BC01": "Coin",
               "BC02": "Coin", "BC03": "Coin", "BC04": "Coin", "BC05": "Coin", "BC06": "Coin"}
SHOP_BOOSTERS = {"BC03", "BC04", "BC05", "BC06"}


def check_content(db, gamedata):
    problems = []

    def need(cond, msg):
        if not cond:
            problems.append(msg)

    def unique(items, what):
        seen = set()
        for i in items:
            need(i not in seen, "%s: identifier %r is not unique" % (what, i))
            seen.add(i)

    # Structures --------------------------------------------------------------------------
    structs = {s["uniqueID"]: s for s in db["structuresDatas"]}
    unique([s["uniqueID"] for s in db["structuresDatas"]], "structuresDatas.json")
    expected = {uid for ids in PARK_IDS.values() for uid in ids}
    need(set(structs) == expected, "structuresDatas.json: identifiers %s, expected %s"
         % (sorted(structs), sorted(expected)))
    skins = {s["uniqueID"]: s for s in db["structuresSkinsDatas"]}
    unique([s["uniqueID"] for s in db["structuresSkinsDatas"]], "structuresSkinsDatas.json")
    for uid, s in structs.items():
        where = "structuresDatas.json: %s" % uid
        rows = s["levels"]
        for i, r in enumerate(rows):
            need(r["thisLevel"] == i + 1, "%s: /levels/%d thisLevel is %d, expected %d"
                 % (where, i, r["thisLevel"], i + 1))
        is_bridge = uid.startswith("BR")
        need(s["isBridge"] == is_bridge, where + ": isBridge must be %s" % is_bridge)
        need(s["displayName"] and s["description"], where + ": displayName and description")
        if is_bridge:
            need(len(rows) >= 1, where + ": a bridge needs its one row")
        else:
            need(len(rows) >= 25, where + ": at least 25 level rows, found %d" % len(rows))
            need(any(r["levelTargetGemReward"] > 0 for r in rows[1:]), where + ": no gem milestone")
            need(all(r["capacity"] > 0 and r["duration"] > 0 and r["queueCount"] > 0
                     for r in rows), where + ": every row needs seats, a cycle and a queue")
            need(all(big_value(r["ticketPrice"]) > 0 for r in rows), where + ": ticket price 0")
            need(all(big_value(a["ticketPrice"]) <= big_value(b["ticketPrice"])
                     for a, b in zip(rows, rows[1:])), where + ": ticket price falls")
        gem_priced = big_value(rows[-1]["upgradeCostHardCurrency"]) > 0
        need(gem_priced == (uid in PREMIUM_IDS), where + ": gem-priced must be %s"
             % (uid in PREMIUM_IDS))
        price = "upgradeCostHardCurrency" if gem_priced else "upgradeCostSoftCurrency"
        prices = [big_value(r[price]) for r in rows]
        need(all(a < b for a, b in zip(prices[1:], prices[2:])), where + ": prices must rise")
        need(uid == "BR00" or prices[0] > 0, where + ": the first row's price is its build price")
        if uid.startswith("PR"):
            need(all(r["unloadTime"] > 0 for r in rows), where + ": a pier unloads")
        else:
            need(all(r["unloadTime"] == 0 for r in rows), where + ": only piers unload")
        # skins: default first, all present, all aimed at this structure
        sk = s["skinsDatas"]
        need(sk and sk[0] == uid + "00", where + ": default skin %s00 must come first" % uid)
        for sid in sk:
            need(sid in skins, where + ": skin %s does not exist" % sid)
            if sid in skins:
                need(skins[sid]["data"]["Target_Structure"] == uid,
                     where + ": skin %s targets another structure" % sid)
    for sid, sk in skins.items():
        target = sk["data"]["Target_Structure"]
        need(target in structs and sid in structs[target]["skinsDatas"],
             "structuresSkinsDatas.json: %s is not listed by %s" % (sid, target))
        need(sid.startswith(target) and len(sid) == len(target) + 2,
             "structuresSkinsDatas.json: %s must be %s followed by two digits" % (sid, target))
        need(sk["model"] == "%s_%s" % (target, sid[-2:]),
             "structuresSkinsDatas.json: %s model %r" % (sid, sk["model"]))
        if sk["data"]["Unlock_At_Lv"] < 1:
            need(sk["data"]["Effect_Type"] == "None" and sk["data"]["Price"] == 0,
                 "structuresSkinsDatas.json: free skin %s must be cosmetic and cost nothing" % sid)
        else:
            need(sk["data"]["Price"] > 0, "structuresSkinsDatas.json: %s needs a gem price" % sid)
    extra = [s for s in skins.values() if not s["uniqueID"].endswith("00")]
    need(len({s["data"]["Target_Structure"] for s in extra}) >= 8, "skins for at least 8 rides")
    need({s["data"]["Effect_Type"] for s in extra} == set(ENUMS["SkinsEffectType"]),
         "skin effects must cover every type")
    need(any(s["data"]["Unlock_At_Lv"] < 1 for s in extra), "at least one free extra skin")
    for target in {s["data"]["Target_Structure"] for s in extra}:
        need(sum(1 for s in extra if s["data"]["Target_Structure"] == target
                 and s["data"]["Effect_Type"] == "TicketPrice") <= 1,
             "%s: ticket-price skins add up; keep one per ride" % target)

    # Park levels -------------------------------------------------------------------------
    levels = db["experienceLevelDatas"]
    need(len(levels) >= 40, "experienceLevelDatas.json: at least 40 levels")
    named = {}
    for i, lv in enumerate(levels):
        where = "experienceLevelDatas.json: /%d" % i
        need(lv["parkLevel"] == i + 1, where + " parkLevel must be %d" % (i + 1))
        for f in ("rewardVar1", "rewardVar2"):
            if lv[f]:
                need(lv[f] in structs, where + " %s names no structure" % f)
                named.setdefault(lv[f], []).append(lv["parkLevel"])
    need(big_value(levels[0]["experienceNeeded"]) == 0, "park level 1 is reached at 0 EXP")
    exps = [big_value(lv["experienceNeeded"]) for lv in levels]
    need(all(a < b for a, b in zip(exps, exps[1:])), "experienceNeeded must rise")
    for uid in structs:
        if uid in PREMIUM_IDS:
            need(uid not in named, "%s is premium: no park level may name it" % uid)
        else:
            need(len(named.get(uid, [])) == 1, "%s must be named by exactly one park level, is by %s"
                 % (uid, named.get(uid, [])))
        lvl = named.get(uid, [None])[0]
        if lvl is not None:
            need(structs[uid]["unlockAtLv"] == lvl, "%s: unlockAtLv %d, named at level %d"
                 % (uid, structs[uid]["unlockAtLv"], lvl))
    first = {levels[0]["rewardVar1"], levels[0]["rewardVar2"]}
    need(first == {"ST00", "PR00"}, "park level 1 must offer ST00 and PR00 (the tutorial builds them)")
    need(named.get("BR00", [99])[0] <= 10, "BR00 must come early")
    # islands open one after another: every ride of island k after the bridge to it
    bridge_to = {1: "BR00", 2: "BR01", 3: "BR02"}
    for island in (1, 2, 3):
        b = named.get(bridge_to[island], [0])[0]
        prev_island = [named[u][0] for u in PARK_IDS[island - 1] if u in named and u != bridge_to[island]]
        need(b >= max(prev_island), "island %d opens before island %d is complete" % (island, island - 1))
        for u in PARK_IDS[island]:
            if u in named:
                need(named[u][0] >= b, "%s comes before the bridge to its island" % u)

    # Tutorial purse: two builds and five upgrades of the first ride
    st00 = [big_value(r["upgradeCostSoftCurrency"]) for r in structs["ST00"]["levels"]]
    pr00 = big_value(structs["PR00"]["levels"][0]["upgradeCostSoftCurrency"])
    need_coins = st00[0] + pr00 + sum(st00[1:6])
    need(levels[0]["coinQuantity"] >= need_coins, "park level 1 coins %g do not pay the tutorial's %g"
         % (levels[0]["coinQuantity"], need_coins))

    # Prestige ----------------------------------------------------------------------------
    tables = db["prestigeData"]["prestigeLevelData"]
    need(len(tables) >= 1 and tables[0]["worldId"] in WORLD_TEMPLATES, "prestige table for World01")
    rows = tables[0]["data"] if tables else []
    need(len(rows) >= 10, "at least 10 prestige rows")
    for i, r in enumerate(rows):
        need(r["prestigeLevel"] == i + 1, "prestige row %d: prestigeLevel %d" % (i, r["prestigeLevel"]))
        need(r["showLevelRequirement"] <= r["parkLevelRequirement"] <= len(levels),
             "prestige row %d: requirements" % i)
        need(r["PrestigeCost"] > 0 and r["rewardVar_1"] > 0, "prestige row %d: cost and tickets" % i)
    for a, b in zip(rows, rows[1:]):
        need(a["ticketMultiplier"] < b["ticketMultiplier"], "ticketMultiplier must grow")
        need(a["PrestigeCost"] < b["PrestigeCost"], "PrestigeCost must grow")
    need(not rows or rows[0]["ticketMultiplier"] > 1, "the first prestige must pay off")

    # Experience sources ------------------------------------------------------------------
    exp = db["experienceDatas"]
    sources = {r["experienceSource"] for r in exp["data"]}
    need(sources >= {"Passive", "guest enters park", "guest finish ride", "structure upgrade"},
         "experienceDatas.json: the four sources")
    need(exp == experience_record(), "experienceDatas.json: named fields out of step with the rows")
    need(exp["passiveExpCooldown"] > 0, "passive experience needs a cool-down")

    # Boosters ----------------------------------------------------------------------------
    boosters = {b["uniqueID"]: b for b in db["boosterData"]["data"]}
    unique([b["uniqueID"] for b in db["boosterData"]["data"]], "boosterData.json")
    for uid, btype in BOOSTER_IDS.items():
        need(uid in boosters and boosters[uid]["data"]["Booster_Type"] == btype,
             "boosterData.json: %s must be a %s booster" % (uid, btype))

    def duration(uid):
        d = boosters[uid]["data"]
        return d["Booster_Duration_Free"] if d["Booster_Duration_Free"] > 0 else (
            d["Booster_Duration"] if d["Booster_Duration"] > 0 else -1)
    for uid in ("BS00", "BS01", "BS02", "BC00", "BC01", "BC02", "BC04", "BC05", "BC06"):
        if uid in boosters:
            need(boosters[uid]["data"]["Booster_Duration"] > 0, "%s needs a duration" % uid)
    for uid in BOOSTER_IDS:
        if uid.startswith("BC") and uid in boosters:
            need(boosters[uid]["data"]["Booster_Multiplier"] > 1, "%s must multiply coins" % uid)
    need("BC03" in boosters and duration("BC03") == -1, "BC03 is the permanent shop booster")

    # Quests ------------------------------------------------------------------------------
    quests = db["questData"]
    unique([q["uniqueID"] for q in quests], "questData.json")
    need(len(quests) >= 30, "at least 30 quests")
    tut = [q for q in quests if q["data"]["Group"] == "Tutorial"]
    need(len(tut) >= 5, "at least 5 tutorial quests")
    need(tut and tut[0]["data"]["StartExp"] == 0, "the first tutorial quest starts at 0 EXP")
    for q in quests:
        d, where = q["data"], "questData.json: %s" % q["uniqueID"]
        try:
            need(float(d["Parameter1"]) > 0, where + ": Parameter1 must be above 0")
        except ValueError:
            problems.append(where + ": Parameter1 is not a number")
        need(d["Parameter2"] == "" or d["Parameter2"] in structs, where + ": Parameter2")
        need(d["Type"] != "none", where + ": type none is not a quest")
        need(d["Reward"] in ("Coin", "Gem"), where + ": only coin and gem rewards pay")
        need(d["Reward_Qty"] > 0, where + ": Reward_Qty")
        if d["Type"] in ("visitor_Ride_Structure", "coin_Collect_Structure"):
            need(d["Parameter2"] != "", where + ": names no ride")
        if d["Group"] == "Tutorial":
            need(d["EndExp"] > d["StartExp"], where + ": tutorial quest needs an EXP window")
        else:
            need(d["EndExp"] <= 0, where + ": random quests carry no EXP window")
        need(all(p in ("{[Parameter1]}", "{[Parameter2]}")
                 for p in _placeholders(q["description"])), where + ": unknown placeholder")
        if d["Parameter2"]:
            need("{[Parameter2]}" in q["description"], where + ": description must name the ride")
    seq = db["questSequence"]["difficultSeq"]
    need(len(seq) > 0, "questSequence.json: empty")
    for diff in set(seq):
        pool = [q for q in quests if q["data"]["Difficulty"] == diff]
        need(len(pool) >= 2, "difficulty %d needs at least two quests" % diff)
        need(len({q["data"]["Type"] for q in pool}) >= 2, "difficulty %d needs two quest types" % diff)

    # Tasks -------------------------------------------------------------------------------
    groups = db["taskData"]["tasksDatas"]
    need(any(g["taskGroup"] == "Achievement" for g in groups), "task group Achievement")
    rows = [r for g in groups if g["taskGroup"] == "Achievement" for r in g["data"]]
    for uid in ("AC0001", "AC0002", "AC0003", "AC0004"):
        ranks = [r for r in rows if r["uniqueID"] == uid]
        need(len(ranks) >= 8, "task %s needs at least 8 ranks" % uid)
        need([r["rank"] for r in ranks] == list(range(1, len(ranks) + 1)), "task %s ranks" % uid)
        need(all(a["quantity"] < b["quantity"] for a, b in zip(ranks, ranks[1:])),
             "task %s quantities must rise" % uid)
        need(all("{[Quantity]}" in r["description"] for r in ranks), "task %s description" % uid)
    need(max(r["quantity"] for r in rows if r["uniqueID"] == "AC0002") <= len(levels),
         "AC0002 asks for a park level beyond the table")
    need(max(r["quantity"] for r in rows if r["uniqueID"] == "AC0001") <= len(structs),
         "AC0001 asks for more attractions than the park has")

    # Shop --------------------------------------------------------------------------------
    offers = db["iapData"]["iapContents"]
    unique([o["UID"] for o in offers], "iapData.json")
    need(len(offers) >= 28, "at least 28 offers")
    for field, enum in (("StoreType", "StoreType"), ("BundleType", "BundleType"),
                        ("PurchaseType", "PurchaseType")):
        need({o[field] for o in offers if o["Use"]} == set(ENUMS[enum]),
             "listed offers must cover every %s" % field)
    skus = [o["Sku"] for o in offers if o["Sku"]]
    unique(skus, "iapData.json Sku")
    for pid in PRODUCT_IDS + SUBSCRIPTION_IDS:
        need(pid in skus, "product %s is the Sku of no offer" % pid)
    need(len(PRODUCT_IDS) == 28, "28 store products")
    for o in offers:
        where = "iapData.json: %s" % o["UID"]
        if o["Sku"]:
            need(o["Sku"] in PRODUCT_IDS + SUBSCRIPTION_IDS, where + ": unknown Sku")
            need(o["PurchaseType"] == "IAP", where + ": only paid offers carry a Sku")
            if o["Sku"] in UNREGISTERED_PRODUCT_IDS or o["Sku"] in SUBSCRIPTION_IDS:
                need(not o["Use"], where + ": its product is not registered, keep it unlisted")
            need(o["IsConsumable"] == (o["Sku"] not in ("tideway_booster_0",) + tuple(SUBSCRIPTION_IDS)),
                 where + ": IsConsumable must match the product kind")
        else:
            need(o["PurchaseType"] != "IAP", where + ": a paid offer needs a Sku")
        try:
            cost = float(o["PurchaseCost"])
            need(cost >= 0, where + ": PurchaseCost")
            if o["PurchaseType"] == "Gem":
                need(cost > 0 and cost.is_integer(), where + ": gem price")
        except ValueError:
            problems.append(where + ": PurchaseCost %r is not a number" % o["PurchaseCost"])
        need(1 <= o["Rarity"] <= 5, where + ": Rarity 1 to 5")
        need(o["ShowTimer"] == int(o["ShowTimer"]) and 0 <= o["ShowTimer"] < 86400,
             where + ": ShowTimer must be whole seconds below a day")
        need(o["BoosterReward"] == "" or o["BoosterReward"] in boosters, where + ": BoosterReward")
        need(o["StructureReward"] == "" or o["StructureReward"] in PREMIUM_IDS,
             where + ": StructureReward must be a premium structure")
        need(o["LinkStructures"] == "" or o["LinkStructures"] == o["StructureReward"],
             where + ": LinkStructures sells its StructureReward")
        if o["StoreType"] != "BundlePack":
            need(o["BundleType"] == "Popular", where + ": only bundles carry a bundle type")
            need(o["ParkLvReq"] <= 0 and o["ShowTimer"] == 0,
                 where + ": small offers stay listed, or the rows of three shift")
        if o["StoreType"] == "Booster":
            need(o["BoosterReward"] in SHOP_BOOSTERS, where + ": a booster offer sells a shop booster")
        reward = (o["CoinReward"] + o["GemReward"] + o["HeartReward"] > 0 or o["BoosterReward"]
                  or o["StructureReward"])
        need(reward, where + ": pays nothing the grant credits")
    for b in SHOP_BOOSTERS:
        need(any(o["BoosterReward"] == b and o["Use"] for o in offers), "%s must be sold" % b)
    for uid in PREMIUM_IDS:
        sellers = [o for o in offers if o["StructureReward"] == uid and o["Use"]]
        need(sellers, "%s is sold by no offer" % uid)
        need(any(o["LinkStructures"] == uid and o["PurchaseType"] == "Gem" for o in sellers),
             "%s needs a gem offer its repair button opens" % uid)
        need(structs[uid]["unlockAtLv"] == min(max(o["ParkLvReq"], 1) for o in sellers),
             "%s: unlockAtLv follows its offer" % uid)
        gems = big_value(structs[uid]["levels"][0]["upgradeCostHardCurrency"])
        link = [o for o in sellers if o["LinkStructures"] == uid][0]
        need(float(link["PurchaseCost"]) == gems, "%s: repair price and offer price differ" % uid)
    # layout: shown small offers first, each kind contiguous and in rows of three
    shown = [o for o in offers if o["Use"]]
    need(shown and offers[0]["Use"] and offers[0]["StoreType"] != "BundlePack"
         and offers[0]["ParkLvReq"] <= 0, "the first offer must be a listed small offer")
    kinds, seen_bundle = [], False
    for o in shown:
        kind = o["StoreType"]
        if kind == "BundlePack":
            seen_bundle = True
            continue
        need(not seen_bundle, "iapData.json: %s: small offers must come before bundles" % o["UID"])
        if not kinds or kinds[-1][0] != kind:
            need(kind not in [k for k, _ in kinds], "iapData.json: %s offers are split" % kind)
            kinds.append([kind, []])
        kinds[-1][1].append(o)
    for kind, group in kinds:
        count = len(group)
        if kind == "Booster":
            big_views = [o for o in group if not o["IsConsumable"]]
            need(all(not o["IsConsumable"] for o in group[:len(big_views)]),
                 "the permanent booster view must lead its group")
            count = len(group) - len(big_views)
        need(count % 3 == 0, "%d listed %s offers do not fill rows of three" % (count, kind))
    rewards = {r["uniqueID"] for r in db["iapRewardDatas"]}
    for o in offers:
        need(o["UID"] in rewards, "iapRewardDatas.json: no icon for %s" % o["UID"])

    # Feature unlocks, reward orders, currencies, tuning ---------------------------------
    feats = [e["UnlockFeature"] for e in db["expUnlocksData"]["data"]]
    need(sorted(feats) == sorted(ENUMS["EXPUnlocksType"]), "expUnlocksData.json: each feature once")
    for f in ("floatingChestBoxOrder", "emojiOrder"):
        order = db[f]["rewardOrder"]
        need(len(order) >= 10, "%s: at least 10 entries" % f)
        need(all(e["amount"] + e["amountAds"] > 0 for e in order), "%s: empty reward" % f)
        need({e["reward"] for e in order} == set(ENUMS["OrderReward"]), "%s: every reward kind" % f)
    ctypes = {"softCurrencyData": "soft", "hardCurrencyData": "hard",
              "prestigeCurrencyData": "prestige", "heartCurrencyData": "heart",
              "iapCurrencyData": "iap", "watchAdsCurrencyData": "watchAds",
              "finishQuestCurrencyData": "finishQuest"}
    unique([db[f]["uniqueID"] for f in ctypes], "currencies")
    for f, t in ctypes.items():
        need(db[f]["currencyType"] == t, "%s.json: currencyType must be %s" % (f, t))
        need(db[f]["icon"] and db[f]["displayName"], "%s.json: icon and name" % f)
    need(db["worldData"]["worlds"] == ["World01"], "worldData.json: World01")
    need(len(db["visitorsDatas"]) >= 1, "visitorsDatas.json: at least one kind")
    need(not gamedata["isAlwaysSkipIAP"] and not gamedata["isAlwaysSkipWatchAds"],
         "developer switches must be off")
    for k in ("visitorSpeed", "boatSpeed", "structureTapBoostMultiplier", "tapBoostTimer",
              "idleMultiplier", "maxHourIdleEarn", "structureBoosterMultiplier",
              "visitorBoosterMultiplier", "videoEmojiAppearTimer", "floatingBoxAppearTimer",
              "heartEmojiAppearTimer", "minIdleTime"):
        need(gamedata[k] > 0, "gamedata.json: %s must be above 0" % k)
    need(gamedata["structureTapBoostMultiplier"] >= 1 and gamedata["structureBoosterMultiplier"] >= 1,
         "gamedata.json: ride speed factors below 1 would slow rides down")
    need(0 <= gamedata["normalEmojiChance"] <= 100, "gamedata.json: normalEmojiChance is a percent")
    need(not gamedata["isNoGainExpWhenFull"], "park levels hold running totals of EXP")

    if problems:
        raise DataError("\n".join(problems))


def _placeholders(text):
    out, i = [], text.find("{[")
    while i >= 0:
        j = text.find("]}", i)
        out.append(text[i:j + 2])
        i = text.find("{[", j)
    return out


# ======================================================================================
# Economy model
# ======================================================================================
#
# A steady-flow model of the park, evaluated once per second of play:
# - each built pier lands `capacity` guests per boat; a boat's round takes the trip
#   (duration / boatSpeed), the unloading (capacity x unloadTime), one second and the
#   boarding of leaving guests;
# - guests reach every island joined to their pier's island by built bridges and try every
#   built ride there once; a ride seats at most capacity / (cycle + wait for latecomers +
#   release of its riders) guests a second, the rest find the queue full and walk on;
# - guests stay for their walk plus the rides they take; the park holds at most
#   `maximum_visitors`, so arrivals are scaled down when the stay would overfill it;
# - each rider pays the ticket, each arriving guest the pier's ticket; experience comes from
#   the four sources.
# The player buys the build or upgrade that pays for itself soonest (its price over the
# income it adds, plus the wait for the price), levels up as soon as possible, never pays
# gems, buys nothing in the shop, takes no boosts, quests, chests or offline earnings; from
# the park level of the next prestige on it saves for it.


class Park:
    def __init__(self, db, gamedata):
        self.gd = gamedata
        self.structs = {s["uniqueID"]: s for s in db["structuresDatas"]}
        # Level rows as plain numbers, parsed once: (seats, cycle, queue, unload, ticket,
        # coin price, gem price, gems at this level).
        self.tab = {uid: [(r["capacity"], r["duration"], r["queueCount"], r["unloadTime"],
                           big_value(r["ticketPrice"]), big_value(r["upgradeCostSoftCurrency"]),
                           big_value(r["upgradeCostHardCurrency"]), r["levelTargetGemReward"])
                          for r in s["levels"]] for uid, s in self.structs.items()}
        self.island_of = {uid: isl for isl, ids in PARK_IDS.items() for uid in ids}
        self.exp_src = db["experienceDatas"]
        self.levels = db["experienceLevelDatas"]
        self.prestige = db["prestigeData"]["prestigeLevelData"][0]["data"]
        self.unlocks = {e["UnlockFeature"]: e["EXP_requirement"] for e in db["expUnlocksData"]["data"]}
        self.coins = self.gems = 0.0
        self.reset(0)

    def reset(self, prestige_count):
        self.owned = {}            # uid -> saved level (0 = offered)
        self.exp = 0.0
        self.park_level = 1
        self.prestige_count = prestige_count
        self.mult = self.prestige[prestige_count - 1]["ticketMultiplier"] if prestige_count else 1.0
        self.dirty = True
        self.grant_level(1, double=False)

    def row(self, uid, extra=0):
        lv = self.owned.get(uid, 0) + extra
        return self.tab[uid][max(lv, 1) - 1]

    def grant_level(self, level, double):
        lv = self.levels[level - 1]
        for r in (lv["rewardVar1"], lv["rewardVar2"]):
            if r and r not in self.owned:
                self.owned[r] = 1 if r == "BR00" else 0
        self.coins += lv["coinQuantity"] * (2 if double else 1)
        self.gems += lv["gemQuantity"]
        self.dirty = True

    def built(self, uid):
        return self.owned.get(uid, 0) >= 1

    # --- flow --------------------------------------------------------------------------
    def ride_cycle(self, row):
        cap, dur = row[0], row[1]
        cycle = dur + MODEL["prepare_seconds"] + cap * self.gd["structureReleaseCooldown"]
        return cycle, cap / cycle

    def flow(self, detail=False):
        """(coins per second, EXP per second without upgrades, guests per second, guests in
        park[, guests arriving per second on each island])."""
        gd, m = self.gd, MODEL
        joined = [self.built("BR00"), self.built("BR01"), self.built("BR02")]
        piers = [u for u in ("PR00", "PR01", "PR02") if self.built(u)]
        rides = [u for u in self.owned if self.built(u) and u[:2] not in ("PR", "BR")]
        raw, reach_of, walk = {}, {}, {}
        for p in piers:
            cap, dur, _, unload = self.row(p)[:4]
            raw[p] = cap / (dur / gd["boatSpeed"] + cap * unload + 1.0 + m["boarding_seconds"])
            lo = hi = self.island_of[p]
            while lo > 0 and joined[lo - 1]:
                lo -= 1
            while hi < 3 and joined[hi]:
                hi += 1
            reach_of[p] = (lo, hi)
            n = hi - lo + 1
            walk[p] = (2 * m["pier_bridge_length"] + m["island_path_length"] * n
                       + 2 * m["bridge_length"] * (n - 1)) / gd["visitorSpeed"]
        info = []
        for u in rides:
            row = self.row(u)
            cycle, mu = self.ride_cycle(row)
            info.append((u, self.island_of[u], mu, cycle, row[2] / mu * 0.75, row[4]))
        scale = 1.0
        for _ in range(40):
            arrive = [sum(raw[p] * scale for p in piers if reach_of[p][0] <= k <= reach_of[p][1])
                      for k in range(4)]
            stay_at = [0.0] * 4
            ride_rate = []
            for u, isl, mu, cycle, full_wait, ticket in info:
                a = arrive[isl]
                r = min(mu, a)
                ride_rate.append(r)
                if a > 0:
                    stay_at[isl] += r / a * ((full_wait if a > mu else 0.5 * cycle) + cycle)
            guests = sum(raw[p] * (walk[p] + sum(stay_at[reach_of[p][0]:reach_of[p][1] + 1]))
                         for p in piers)
            new_scale = min(1.0, m["maximum_visitors"] / guests) if guests > 0 else 1.0
            if abs(new_scale - scale) < 1e-7:
                break
            scale = 0.5 * (scale + new_scale)
        lam = sum(raw.values()) * scale
        income = sum(r * i[5] for r, i in zip(ride_rate, info))
        income += sum(raw[p] * scale * self.row(p)[4] for p in piers)
        e = self.exp_src
        exp = (e["guestEntersParkExp"] * lam + e["guestFinishRideExp"] * sum(ride_rate)
               + e["passiveExp"] / e["passiveExpCooldown"])
        out = (income * self.mult, exp, lam, guests * scale)
        return out + (arrive,) if detail else out

    def idle_rate(self):
        """The park's idle earning per second as the game computes it (with idleMultiplier)."""
        piers = [u for u in ("PR00", "PR01", "PR02") if self.built(u)]
        v = sum(60.0 / self.row(p)[1] * self.row(p)[0] for p in piers)
        r = 0.0
        for u in self.owned:
            if self.built(u) and u[:2] not in ("PR", "BR"):
                cap, dur, _, _, ticket = self.row(u)[:5]
                r += ticket * min(60.0 / dur * cap, v)
        r += sum(self.row(x)[4] * 60.0 / self.row(x)[1] * self.row(x)[0] for x in piers)
        return r / 60.0 * self.gd["idleMultiplier"] * self.mult

    # --- player ------------------------------------------------------------------------
    def price(self, uid):
        """Coin price of the next step of uid, or None (gem-priced, at its top level)."""
        rows = self.tab[uid]
        if rows[-1][6] > 0:
            return None
        lv = self.owned[uid]
        return rows[lv][5] if lv < len(rows) else None

    def cheapest(self):
        best = None
        for uid in self.owned:
            p = self.price(uid)
            if p is not None and (best is None or p < best[1]):
                best = (uid, p)
        return best

    def gains(self):
        """Income each possible step adds. An upgrade of a built ride is priced at the riders
        it gets now; builds, piers and bridges change the whole flow and are worked out whole."""
        income, _, _, _, arrive = self.flow(detail=True)
        out = {}
        for uid in list(self.owned):
            p = self.price(uid)
            if p is None:
                continue
            if self.built(uid) and uid[:2] not in ("PR", "BR"):
                a = arrive[self.island_of[uid]]
                now, nxt = self.row(uid), self.row(uid, 1)
                gain = (min(self.ride_cycle(nxt)[1], a) * nxt[4]
                        - min(self.ride_cycle(now)[1], a) * now[4]) * self.mult
                steps = [uid]
            else:
                # A bridge pays only together with the rides offered on the island it opens.
                steps = [uid]
                if uid[:2] == "BR":
                    far = self.island_of[uid] + 1
                    steps += [u for u, lv in self.owned.items() if lv == 0 and u[:2] != "BR"
                              and self.island_of[u] == far and self.price(u) is not None]
                    p = sum(self.price(u) for u in steps)
                for u in steps:
                    self.owned[u] += 1
                gain = self.flow()[0] - income
                for u in steps:
                    self.owned[u] -= 1
            if gain > 0:
                out[uid] = (p, gain, steps)
        return income, out

    def best_buy(self, income, gains):
        """The step that pays for itself soonest, counting the wait for its price."""
        best = None
        for uid, (p, gain, steps) in gains.items():
            if p > self.coins and income <= 0:
                continue
            wait = max(0.0, p - self.coins) / income if p > self.coins else 0.0
            score = wait + p / gain
            if best is None or score < best[2]:
                best = (steps, p, score)
        return best

    def buy(self, uid, price):
        self.coins -= price
        self.owned[uid] += 1
        self.exp += self.exp_src["structuresUpgradeExp"]
        self.gems += self.tab[uid][self.owned[uid] - 1][7]
        self.dirty = True

    def next_exp(self):
        if self.park_level >= len(self.levels):
            return None
        return big_value(self.levels[self.park_level]["experienceNeeded"])

    def level_up(self):
        free_double = self.park_level <= 2 or self.exp >= self.unlocks["parkUpgradeDoubleEffect"]
        self.park_level += 1
        self.grant_level(self.park_level, double=free_double)


def run_model(db, gamedata, prestige=True, hours=None):
    park = Park(db, gamedata)
    report = {"level_times": {}, "prestige_times": [], "offered": {}, "built": {}, "levels": []}
    # The tutorial: build the first ride and the pier, then five upgrades.
    park.buy("ST00", park.price("ST00"))
    park.buy("PR00", park.price("PR00"))
    for _ in range(5):
        park.buy(*park.cheapest())
    report["purse_left"] = park.coins
    # First upgrade from earnings alone: a fresh park with ST00 and PR00 at level 1.
    fresh = Park(db, gamedata)
    fresh.owned.update(ST00=1, PR00=1)
    income, exp_rate, _, _ = fresh.flow()
    report["start_income"] = income
    report["first_upgrade_cost"] = big_value(fresh.structs["ST00"]["levels"][1]["upgradeCostSoftCurrency"])
    report["first_upgrade_seconds"] = report["first_upgrade_cost"] / income
    report["start_exp_rate"] = exp_rate

    t, total_seconds = 0, int((hours or MODEL["hours"]) * 3600)
    cache, choice, gains = None, None, None
    while t < total_seconds:
        if park.dirty:
            cache = park.flow()
            gains = park.gains()
            park.dirty = False
        income, exp_rate, _, _ = cache
        park.coins += income
        park.exp += exp_rate
        t += 1
        while park.next_exp() is not None and park.exp >= park.next_exp():
            park.level_up()
            choice = None
            key = (park.prestige_count, park.park_level)
            report["level_times"].setdefault(key, t)
            if park.prestige_count == 0:
                inc, exp_rate2, lam, guests = park.flow()
                report["levels"].append((park.park_level, t, inc, park.idle_rate(), exp_rate2, lam,
                                         guests))
                for uid, lv in park.owned.items():
                    if lv == 0 and uid not in report["offered"]:
                        report["offered"][uid] = (t, park.price(uid) / inc)
        row = park.prestige[park.prestige_count] if park.prestige_count < len(park.prestige) else None
        saving = prestige and row is not None and park.park_level >= row["parkLevelRequirement"]
        if saving:
            if park.coins >= row["PrestigeCost"]:
                report["prestige_times"].append((park.prestige_count + 1, t, park.park_level))
                park.coins -= row["PrestigeCost"]
                park.reset(park.prestige_count + 1)
                choice = None
            continue
        if t % 15 == 0:
            choice = None
        while True:
            if park.dirty:
                cache = park.flow()
                gains = park.gains()
                park.dirty = False
            if choice is None:
                choice = park.best_buy(*gains)
            if choice is None or choice[1] > park.coins:
                break
            for uid in choice[0]:
                if park.owned[uid] == 0 and park.prestige_count == 0:
                    report["built"].setdefault(uid, t)
                park.buy(uid, park.price(uid))
            choice = None
    report["gems_at_end"] = park.gems
    report["end"] = (park.prestige_count, park.park_level, t)
    report["owned"] = dict(park.owned)
    return report


def fmt_time(seconds):
    if seconds < 120:
        return "%d s" % seconds
    if seconds < 7200:
        return "%.1f min" % (seconds / 60.0)
    return "%.2f h" % (seconds / 3600.0)


def short(x):
    """The game's short amount text: K, M, B, T, then aa, ab, ... for each step of 1000."""
    n = 0
    while abs(x) >= 1000.0 and n < 680:
        x /= 1000.0
        n += 1
    if n <= 4:
        suffix = ["", "K", "M", "B", "T"][n]
    else:
        k = n - 5
        suffix = chr(ord("a") + k // 26) + chr(ord("a") + k % 26)
    return ("%.3g" % x) + suffix


def economy_report(db, gamedata, out):
    rep = run_model(db, gamedata)
    full = run_model(db, gamedata, prestige=False, hours=MODEL["full_run_hours"])
    lt = rep["level_times"]
    failures = []
    p = print if out else (lambda *a, **k: None)
    p("Economy model (park cap %d guests; see the model notes in generate.py)" % MODEL["maximum_visitors"])
    p("  start: ST00 + PR00 at level 1 earn %.2f coins/s and %.2f EXP/s"
      % (rep["start_income"], rep["start_exp_rate"]))
    p("  first ST00 upgrade costs %s coins: %.0f s of earnings (target <= %.0f s)"
      % (short(rep["first_upgrade_cost"]), rep["first_upgrade_seconds"], TARGETS["first_upgrade_seconds"]))
    p("  tutorial: the level-1 purse pays both builds and five upgrades, %s coins left"
      % short(rep["purse_left"]))
    if rep["first_upgrade_seconds"] > TARGETS["first_upgrade_seconds"]:
        failures.append("first upgrade takes %.0f s" % rep["first_upgrade_seconds"])
    l2 = lt.get((0, 2))
    p("  park level 2 after %s (target <= %s)" % (fmt_time(l2) if l2 else "never",
                                               fmt_time(TARGETS["level2_seconds"])))
    if not l2 or l2 > TARGETS["level2_seconds"]:
        failures.append("park level 2 takes too long")
    if rep["prestige_times"]:
        for n, t, lv in rep["prestige_times"]:
            p("  prestige %d after %s of play (park level %d)" % (n, fmt_time(t), lv))
        first = rep["prestige_times"][0][1] / 3600.0
        if not TARGETS["first_prestige_min_hours"] <= first <= TARGETS["first_prestige_max_hours"]:
            failures.append("first prestige after %.2f h" % first)
    else:
        p("  no prestige within the model's %g h" % MODEL["hours"])
        failures.append("no prestige within %g h" % MODEL["hours"])
    p("  first run without prestige:")
    p("    level  reached     live/s  shown idle/s  EXP/s  guests/s  in park")
    for lv, t, inc, idle, exp_rate, lam, guests in full["levels"]:
        if lv in (2, 3, 5) or lv % 5 == 0 or lv in (8, 16, 26, 36):
            p("    %5d  %8s  %9s  %12s  %5.2f  %8.2f  %7.1f"
              % (lv, fmt_time(t), short(inc), short(idle), exp_rate, lam, guests))
    p("    new structures: price in minutes of income when offered, then the wait to build it")
    line = []
    for uid, (t, minutes) in full["offered"].items():
        built = full["built"].get(uid)
        wait = (built - t) / 60.0 if built is not None else None
        line.append("%s %.1f/%s" % (uid, minutes / 60.0, "%.0f" % wait if wait is not None else "never"))
        if wait is None or wait > TARGETS["new_structure_max_wait_minutes"]:
            failures.append("%s waits too long to be built" % uid)
    for i in range(0, len(line), 7):
        p("      " + ", ".join(line[i:i + 7]))
    pc, lv, _ = rep["end"]
    p("  after %g h with prestige: prestige %d, park level %d, %d gems from level rewards and "
      "milestones" % (MODEL["hours"], pc, lv, rep["gems_at_end"]))
    if failures:
        raise DataError("economy targets missed: " + "; ".join(failures))
    return rep


# ======================================================================================
# Files
# ======================================================================================

def render(value):
    return json.dumps(value, indent=2, ensure_ascii=False) + "\n"


def build_files():
    """Every output file and its text, checked; raises DataError on the first problem set."""
    db = build_database()
    gamedata = build_gamedata()
    if [f for f, _ in DATABASE_FILES] != list(db.keys()):
        raise DataError("database fields out of order: %s" % list(db.keys()))
    files = {"gamedata.json": render(gamedata)}
    check_shape(gamedata, ("rec", "GameData.Data"), "gamedata.json: ")
    version = dict(GAME_VERSION)
    check_shape(version, ("rec", "GameVersionData"), "gameversion.json: ")
    if not version["bundleCode"]:
        raise DataError("gameversion.json: the bundle code is required")
    files["gameversion.json"] = render(version)
    for field, kind in DATABASE_FILES:
        name = "database/%s.json" % field
        check_shape(db[field], kind, "%s.json: " % field)
        files[name] = render(db[field])
    # Read back what will be written, so the checks see exactly the file contents.
    reread = {f: json.loads(files["database/%s.json" % f]) for f, _ in DATABASE_FILES}
    check_content(reread, json.loads(files["gamedata.json"]))
    return files, reread, json.loads(files["gamedata.json"])


def self_test():
    """Each broken copy of the data must be refused: proof that the checks bite."""
    import copy
    files, db, gamedata = build_files()

    def structure(d, uid):
        return next(s for s in d["structuresDatas"] if s["uniqueID"] == uid)

    def offer(d, uid):
        return next(o for o in d["iapData"]["iapContents"] if o["UID"] == uid)

    cases = [
        ("unknown field", lambda d, g: structure(d, "ST00").update(speeed=1)),
        ("missing field", lambda d, g: structure(d, "ST00")["levels"][0].pop("capacity")),
        ("wrong type", lambda d, g: structure(d, "ST00")["levels"][3].update(capacity="4")),
        ("bad enum", lambda d, g: d["questData"][0]["data"].update(Type="Structure_Upgrade")),
        ("missing uniqueID", lambda d, g: d["boosterData"]["data"][0].update(uniqueID="")),
        ("thisLevel out of step", lambda d, g: structure(d, "ST04")["levels"][7].update(thisLevel=9)),
        ("missing skin", lambda d, g: structure(d, "ST01")["skinsDatas"].append("ST0199")),
        ("default skin not first", lambda d, g: structure(d, "ST00")["skinsDatas"].reverse()),
        ("duplicate structure", lambda d, g: d["structuresDatas"].append(
            copy.deepcopy(structure(d, "ST00")))),
        ("ride named twice", lambda d, g: d["experienceLevelDatas"][2].update(rewardVar1="ST01")),
        ("premium named by a level", lambda d, g: d["experienceLevelDatas"][4].update(
            rewardVar2="PM00")),
        ("premium not gem-priced", lambda d, g: structure(d, "PM01")["levels"][-1].update(
            upgradeCostHardCurrency=0)),
        ("product without offer", lambda d, g: offer(d, "CH0600").update(Sku="")),
        ("unreadable amount text", lambda d, g: structure(d, "ST15")["levels"][2].update(
            ticketPrice="1.25E+18")),
        ("amount misread by the sheet", lambda d, g: structure(d, "ST15")["levels"][2].update(
            ticketPrice="1234567.5")),
        ("rows of three broken", lambda d, g: offer(d, "CN0500").update(Use=False)),
        ("developer switch on", lambda d, g: g.update(isAlwaysSkipIAP=True)),
        ("quest on unknown ride", lambda d, g: d["questData"][1]["data"].update(Parameter2="ST99")),
        ("permanent booster lost", lambda d, g: d["boosterData"]["data"][6]["data"].update(
            Booster_Duration=60.0)),
        ("EXP rows out of step", lambda d, g: d["experienceDatas"].update(guestFinishRideExp=9.0)),
        ("tutorial purse too small", lambda d, g: d["experienceLevelDatas"][0].update(
            coinQuantity=10.0)),
    ]
    failed = []
    for name, mutate in cases:
        d, g = copy.deepcopy(db), copy.deepcopy(gamedata)
        mutate(d, g)
        try:
            check_shape(g, ("rec", "GameData.Data"), "gamedata.json: ")
            for field, kind in DATABASE_FILES:
                check_shape(d[field], kind, "%s.json: " % field)
            check_content(d, g)
        except DataError:
            continue
        failed.append(name)
    if failed:
        raise DataError("self-test: broken data was accepted: " + ", ".join(failed))
    return len(cases)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail if the files on disk differ")
    ap.add_argument("--quiet", action="store_true", help="print only problems")
    ap.add_argument("--self-test", action="store_true",
                    help="also check that broken copies of the data are refused")
    args = ap.parse_args(argv)
    try:
        if args.self_test:
            n = self_test()
            if not args.quiet:
                print("self-test: %d broken copies refused" % n)
        files, db, gamedata = build_files()
        economy_report(db, gamedata, out=not args.quiet)
    except DataError as e:
        print("generate.py: design data is not valid:\n" + str(e), file=sys.stderr)
        return 1
    expected = set(files)
    present = {"gamedata.json", "gameversion.json"} | {"database/" + n for n in os.listdir(os.path.join(HERE, "database"))
                                   if n.endswith(".json")} if os.path.isdir(
        os.path.join(HERE, "database")) else set()
    stale = sorted(present - expected)
    if args.check:
        differ = []
        for name, text in sorted(files.items()):
            path = os.path.join(HERE, name)
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        differ.append(name)
            except FileNotFoundError:
                differ.append(name + " (missing)")
        differ += [n + " (not generated)" for n in stale]
        if differ:
            print("generate.py: files differ from the tables: " + ", ".join(differ), file=sys.stderr)
            return 1
        if not args.quiet:
            print("%d files match the tables" % len(files))
        return 0
    os.makedirs(os.path.join(HERE, "database"), exist_ok=True)
    for name, text in sorted(files.items()):
        with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    for name in stale:
        os.remove(os.path.join(HERE, name))
    if not args.quiet:
        print("wrote %d files" % len(files))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
