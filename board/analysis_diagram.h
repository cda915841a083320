// The analysed position as text, one line per row, top row first:
// X / O counted alive, x / o taken up as dead, # false eye,
// + Black's point, - White's point, . anything else.
#pragma once

#include "board/analysis.h"

#include <string>

std::string analysisDiagram(const CTerritoryAnalysis& analysis);
