// Names and texts the generated drawings use: a survey plan's layers,
// blocks and labels. None of them equals an entity name, so the scan
// meets no false entities; some carry Windows-1252 umlauts.
#ifndef TUBRAL_BENCH_DRAWING_VOCABULARY_H_
#define TUBRAL_BENCH_DRAWING_VOCABULARY_H_

#include <string_view>

namespace tubral::bench {

inline constexpr std::string_view kLayers[] = {
    "0",           "GEB_MAUER",      "GEB_DACH",    "VERM_PUNKTE", "VERM_HOEHEN",
    "STR_RAND",    "STR_ACHSE",      "KANAL_SW",    "KANAL_RW",    "WASSER",
    "GAS",         "STROM_NS",       "BAUM",        "ZAUN",        "B\xD6SCHUNG_OBEN",
    "B\xD6SCHUNG_UNTEN", "H\xD6HENLINIEN", "Flurst\xFC" "cke", "TEXT_ALLG",  "BEMASSUNG"};

inline constexpr std::string_view kBlocks[] = {
    "VP_MARKE", "BAUM_LAUB", "BAUM_NADEL", "SCHACHT_RUND", "HYDRANT",
    "LATERNE",  "GRENZSTEIN", "HOEHENPUNKT", "SCHIEBER_W", "Stra\xDF" "enablauf"};

inline constexpr std::string_view kTextWords[] = {
    "Pkt",  "GOK",  "OK Deckel", "Sohle", "Flurst\xFC" "ck", "H\xF6he", "Mauer",
    "Zaun", "Tor",  "Kanal DN",  "Gas",   "Wasser",           "Ri.",      "Geb\xE4ude"};

inline constexpr std::string_view kLineTypes[] = {"CONTINUOUS", "ByLayer", "ByBlock", "DASHED"};

}  // namespace tubral::bench

#endif  // TUBRAL_BENCH_DRAWING_VOCABULARY_H_
