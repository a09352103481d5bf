#include "game/Modules/Analytics/AttributionHelper.h"

namespace quorlin {

// The attribution module is not active in this build: conversion data is not kept.
void AttributionHelper::OnConversionDataSuccess(const std::string&) {}

}  // namespace quorlin
