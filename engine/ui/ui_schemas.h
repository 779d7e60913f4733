#pragma once

#include "engine/scene/schema.h"

namespace curb {

// UiRect, Label, Slider, Image, Picture, PanelGroup, Button, Toggle and Camera.
void register_ui_schemas(SchemaRegistry& registry);

}  // namespace curb
