#pragma once

#include <string>
#include <vector>

// What a run of the host left in a data folder with one project: the block types along each stored chain, heads in
// stored order. Empty when the folder does not hold exactly one project with a program text.
std::vector<std::vector<int>> readStoredChains(const std::string& dataDir);
