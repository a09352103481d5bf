#include "game/Modules/Analytics/AttributionHelper.h"

#include "engine/PlayerPrefs.h"

namespace quorlin {

// The attribution module is not active in this build: conversion data is not kept.
void AttributionHelper::OnConversionDataSuccess(const std::string&) {}

bool AttributionHelper::IsValueSet() {
    return !engine::PlayerPrefs::GetString("conversion_data_af").empty() &&
           !engine::PlayerPrefs::GetString("conversion_media_source_af").empty();
}

}  // namespace quorlin
