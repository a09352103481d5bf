#include "apps/quorlin/Host.h"

int main(int argc, char** argv) { return quorlin::host::RunHost(argc, argv); }
