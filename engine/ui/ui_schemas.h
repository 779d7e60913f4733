#pragma once

#include "engine/scene/schema.h"

namespace curb {

// UiRect, Label, Slider, Image, Picture, PanelGroup, Button and Toggle.
void register_ui_schemas(SchemaRegistry& registry);

}  // namespace curb
