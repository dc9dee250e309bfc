#!/usr/bin/env python3
"""Checks of the design data that the strict loader does not make: the spreadsheet's form
(flat OpenDocument), the references, the promises other parts of the game rely on
(identifiers, skins, premium rides, shop rows of three, store products, quests, tasks, reward
orders) and the pacing targets of a small economy model of the first hours of play.

    python3 tests/data/design_checks.py [--self-test] [FOLDER]     (default assets/design)

--self-test also proves that broken copies of the data are refused.

Prints the economy report; exits 1 with every problem found. Standard library only.
"""

import json
import math
import os
import sys

WORLD_TEMPLATES = ["World01"]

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

MODEL = {
    "maximum_visitors": 120,   # World01.json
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
    need(exp == experience_record(exp), "experienceDatas.json: named fields out of step with the rows")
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
    p("Economy model (park cap %d guests; see the model notes above)" % MODEL["maximum_visitors"])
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
def experience_record(exp):
    """The named amounts as the sync fills them from the rows: a later row of a source wins."""
    named = {"passiveExp": 0.0, "passiveExpCooldown": 0.0, "guestEntersParkExp": 0.0,
             "guestFinishRideExp": 0.0, "structuresUpgradeExp": 0.0}
    for r in exp["data"]:
        src = r["experienceSource"]
        if src == "Passive":
            named["passiveExp"], named["passiveExpCooldown"] = r["amount"], r["frequencyInSec"]
        elif src == "guest enters park":
            named["guestEntersParkExp"] = r["amount"]
        elif src == "guest finish ride":
            named["guestFinishRideExp"] = r["amount"]
        elif src == "structure upgrade":
            named["structuresUpgradeExp"] = r["amount"]
    return dict(data=exp["data"], **named)


OFFICE = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
TABLE = "urn:oasis:names:tc:opendocument:xmlns:table:1.0"
SHEET_TITLES = ["StructureList", "OtherData", "Experience", "ParkLevelData", "PrestigeLevelData", "Tasks",
                "EmojiReward", "ChestReward", "BoosterData", "QuestData", "QuestSequence", "StructureSkins",
                "IAPstore", "ExpUnlocks", "Settings", "GameVersion", "Currencies", "Visitors", "Worlds"]


def check_spreadsheet(path, db):
    """design.fods is flat OpenDocument a spreadsheet program opens: one office:document of the
    spreadsheet type, a table per worksheet, cells of plain kinds with readable values."""
    import xml.etree.ElementTree as ET
    problems = []
    root = ET.parse(path).getroot()
    if root.tag != "{%s}document" % OFFICE:
        problems.append("design.fods: the root is %s, not office:document" % root.tag)
    if root.get("{%s}mimetype" % OFFICE) != "application/vnd.oasis.opendocument.spreadsheet":
        problems.append("design.fods: office:mimetype is not the spreadsheet type")
    tables = root.findall("{%s}body/{%s}spreadsheet/{%s}table" % (OFFICE, OFFICE, TABLE))
    titles = [t.get("{%s}name" % TABLE) for t in tables]
    expected = SHEET_TITLES + [s["uniqueID"] for s in db["structuresDatas"]]
    for title in expected:
        if title not in titles:
            problems.append("design.fods: no worksheet %r" % title)
    if len(set(titles)) != len(titles):
        problems.append("design.fods: two worksheets share a title")
    for table in tables:
        for cell in table.iter("{%s}table-cell" % TABLE):
            kind = cell.get("{%s}value-type" % OFFICE)
            if kind is None:
                continue
            if kind not in ("string", "float", "boolean"):
                problems.append("design.fods: %s: a cell of kind %s" % (table.get("{%s}name" % TABLE), kind))
            elif kind == "float":
                try:
                    float(cell.get("{%s}value" % OFFICE))
                except (TypeError, ValueError):
                    problems.append("design.fods: %s: a number cell without a number"
                                    % table.get("{%s}name" % TABLE))
    if problems:
        raise DataError("\n".join(problems))


def self_test(db, gamedata):
    """Each broken copy of the data must be refused: proof that the checks bite."""
    import copy

    def structure(d, uid):
        return next(s for s in d["structuresDatas"] if s["uniqueID"] == uid)

    def offer(d, uid):
        return next(o for o in d["iapData"]["iapContents"] if o["UID"] == uid)

    cases = [
        ("thisLevel out of step", lambda d, g: structure(d, "ST04")["levels"][7].update(thisLevel=9)),
        ("missing skin", lambda d, g: structure(d, "ST01")["skinsDatas"].append("ST0199")),
        ("default skin not first", lambda d, g: structure(d, "ST00")["skinsDatas"].reverse()),
        ("ride named twice", lambda d, g: d["experienceLevelDatas"][2].update(rewardVar1="ST01")),
        ("premium named by a level", lambda d, g: d["experienceLevelDatas"][4].update(rewardVar2="PM00")),
        ("premium not gem-priced", lambda d, g: structure(d, "PM01")["levels"][-1].update(
            upgradeCostHardCurrency=0)),
        ("product without offer", lambda d, g: offer(d, "CH0600").update(Sku="")),
        ("rows of three broken", lambda d, g: offer(d, "CN0500").update(Use=False)),
        ("developer switch on", lambda d, g: g.update(isAlwaysSkipIAP=True)),
        ("quest on unknown ride", lambda d, g: d["questData"][1]["data"].update(Parameter2="ST99")),
        ("permanent booster lost", lambda d, g: d["boosterData"]["data"][6]["data"].update(
            Booster_Duration=60.0)),
        ("EXP rows out of step", lambda d, g: d["experienceDatas"].update(guestFinishRideExp=9.0)),
        ("tutorial purse too small", lambda d, g: d["experienceLevelDatas"][0].update(coinQuantity=10.0)),
        ("boats too slow for the pacing targets", lambda d, g: g.update(boatSpeed=0.05)),
    ]
    accepted = []
    for name, mutate in cases:
        d, g = copy.deepcopy(db), copy.deepcopy(gamedata)
        mutate(d, g)
        try:
            check_content(d, g)
            economy_report(d, g, out=False)
        except DataError:
            continue
        accepted.append(name)
    if accepted:
        raise DataError("self-test: broken data was accepted: " + ", ".join(accepted))
    return len(cases)


def main(argv):
    run_self_test = "--self-test" in argv
    argv = [a for a in argv if a != "--self-test"]
    folder = argv[0] if argv else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                               "assets", "design")
    with open(os.path.join(folder, "gamedata.json"), encoding="utf-8") as f:
        gamedata = json.load(f)
    db = {}
    for name in sorted(os.listdir(os.path.join(folder, "database"))):
        if name.endswith(".json"):
            with open(os.path.join(folder, "database", name), encoding="utf-8") as f:
                db[name[:-5]] = json.load(f)
    try:
        spreadsheet = os.path.join(folder, "design.fods")
        if os.path.exists(spreadsheet):
            check_spreadsheet(spreadsheet, db)
        check_content(db, gamedata)
        economy_report(db, gamedata, out=True)
        if run_self_test:
            print("self-test: %d broken copies refused" % self_test(db, gamedata))
    except DataError as e:
        print("design data is not valid:\n" + str(e), file=sys.stderr)
        return 1
    print("design data checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
