// Working modes of the main window; the board reads them to decide what a move records.
#pragma once

constexpr int kModeMailGo = 1;
constexpr int kModeMailGoFinished = 2;
constexpr int kModePlay = 16;
constexpr int kModePlayFinished = 32;
constexpr int kModeProblems = 64;
constexpr int kModeViewing = 256;
constexpr int kModeGoBook = 4096;
constexpr int kModeSearch = 8192;
