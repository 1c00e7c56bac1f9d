// diagnosis_text.h: the sentences of the diagnoses, in Chinese, cells named from 1.
#pragma once

#include <string>
#include <vector>

#include "core/diagnosis.h"

namespace varnik::diagnosis {

// Cells listed compactly: "第8行第1、4、5列", "第1、4行第5列", "第1行第2列、第3行第4、5列".
std::string cellList(std::vector<int> cells);
// The reason as a clause: "第2行第3列只能填5，于是第2行第9列无数可填".
std::string reasonClause(const Reason& reason);

std::string noSolutionText(const Cells& cells, const NoSolutionDiagnosis& diagnosis);
std::string manySolutionsText(const ManySolutionsDiagnosis& diagnosis);
std::string wrongDigitText(int cell, int digit, const Reason& reason);

}  // namespace varnik::diagnosis
