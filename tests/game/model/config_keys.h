// Every configuration key the game reads, with the numbered families it
// builds at run time spelled out. The resource check reads the keys the code
// spells whole from the sources itself and fails on any family front it
// finds no member of here, so a new family is added here when the code
// starts to read it.
#pragma once

#include <string>
#include <vector>

// Every key the game reads, with the numbered ones spelled out.
inline std::vector<std::string> every_config_key()
{
    std::vector<std::string> keys = {
        "maximumNumberOfCompletionBonus",
        "maximumNumberOfDestructionBonus",
        "startingNumberOfCompletionBonus",
        "startingNumberOfDestructionBonus",
        "explosionAnimationFrameTime",
        "fadeEffectDistance",
        "fadeEffectTotalTime",
        "timeOfScrollingFieldBeforeLevelStart",
        "flowingWaterPauseTime",
        "flowingWaterOneCycleTime",
        "bottomOpenConnectionGlowAnimationFrameTimeRender",
        "coinAnimationDelay",
        "coinAnimationFrameTime",
        "equipmentAnimationFrameTime",
        "waterAnimationFrameTime",
        "closeUpShowScaleTime",
        "closeUpAnimationFrameTime",
        "closeUpAnimationTotalTimeAfterFirstPlay",
        "comicsFrameTime",
        "comicsTimeTillNextFrame",
        "timeOfShowingTrophyWindow",
        "baseSpeedOfCoolDownOfPressInSeconds",
        "pressMovingTime",
        "pressAnimationFrameTime",
        "interfaceHidingTime",
        "totalWaterInscriptionFlyTime",
        "waterInscriptionDelayTimeInCenter",
        "numberOfPointsPerRemainingSecond",
        "specialPipe_getScoreProbability",
        "specialPipe_getScoreProbability_scoreValue",
        "specialPipe_getCompletionBonusProbability",
        "speedOfTape",
        "minimumTimeDelayBeforeAddingNewPipeOnTape",
        "maximumTimeDelayBeforeAddingNewPipeOnTape",
        "probability_pipe_step",
        "shop_10_upgrade1_value",
        "shop_11_upgrade1_value",
    };
    auto n = [](int i) { return std::to_string(i); };
    for (int level = 1; level <= 45; ++level) {
        keys.push_back("obstacle3_type_level" + n(level));
        keys.push_back("tile_level" + n(level));
    }
    for (int p = 1; p <= 17; ++p) {
        keys.push_back("pipe_" + n(p));
        keys.push_back("probability_pipe" + n(p));
    }
    for (int e = 3; e <= 5; ++e)
        keys.push_back("equipment_type" + n(e));
    for (int i = 1; i <= 16; ++i) {
        keys.push_back("shop_" + n(i) + "_numberOfUpgrades");
        keys.push_back("shop_" + n(i) + "_upgrade1_value");
    }
    for (int i : {5, 6, 7, 8, 9, 12})
        for (int k = 1; k <= 3; ++k)
            keys.push_back("shop_" + n(i) + "_upgrade" + n(k) + "_value");
    for (int t = 1; t <= 18; ++t)
        keys.push_back("trophy_" + n(t) + "_numberOfRanks");
    return keys;
}
