#pragma once
#include <string>

namespace quorlin::test {

// The gzip file of a text, as a ".gz" copy on the content server or a
// compressed request body holds it.
std::string Gzipped(const std::string& text);

}  // namespace quorlin::test
