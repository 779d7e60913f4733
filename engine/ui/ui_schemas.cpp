/*
 * Binds the names used in scene files to component members, and the operation names that bindings
 * can call to methods. Private members are reachable because their classes name this function a
 * friend. Their values therefore arrive without passing a setter, and the getters that must keep a
 * range clamp on reading.
 */
#include "engine/ui/ui_schemas.h"

#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/dialog.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/picture.h"
#include "engine/ui/reveal.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_rect.h"

namespace curb {

void register_ui_schemas(SchemaRegistry& registry) {
  registry.add<UiRect>().field("rect", &UiRect::rect);
  registry.add<Label>().field("text", &Label::text).field("font_size", &Label::font_size);
  // With min_value 0, max_value 10 and value 25 the field holds 25, but value() returns 10.
  registry.add<Slider>()
      .field("min_value", &Slider::min_)
      .field("max_value", &Slider::max_)
      .field("value", &Slider::value_);
  registry.add<Image>()
      .field("image", &Image::image)
      .field("color", &Image::color)
      .field("fill_amount", &Image::fill_amount_);
  registry.add<Picture>().field("image", &Picture::image);
  registry.add<PanelGroup>()
      .field("alpha", &PanelGroup::alpha_)
      .field("interactable", &PanelGroup::interactable)
      .field("blocks", &PanelGroup::blocks);
  registry.add<Button>()
      .field("interactable", &Button::interactable)
      .field("on_tap", &Button::on_tap);
  // Setting is_on from data bypasses set_is_on, so on_changed does not run for the initial state.
  registry.add<Toggle>()
      .field("is_on", &Toggle::is_on_)
      .field("interactable", &Toggle::interactable)
      .field("on_changed", &Toggle::on_changed);
  registry.add<Camera>()
      .field("field_of_view", &Camera::field_of_view)
      .field("near", &Camera::near)
      .field("far", &Camera::far);
  registry.add<Dialog>().op("Open", &Dialog::Open).op("Close", &Dialog::Close);
  // done is a field too, so scene data can mark a reveal as already spent and it will not show its
  // objects.
  registry.add<Reveal>()
      .field("objects", &Reveal::objects)
      .field("when", &Reveal::when)
      .field("tag", &Reveal::tag)
      .field("done", &Reveal::done);
}

}  // namespace curb
