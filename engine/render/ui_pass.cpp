#include "engine/render/ui_pass.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>

#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/kits/car_control_panel.h"
#include "engine/kits/joystick.h"
#include "engine/render/control_pictures.h"
#include "engine/render/on_screen_controls.h"
#include "engine/ui/button.h"
#include "engine/ui/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_group.h"
#include "engine/ui/picture.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/widget_rect.h"

namespace curb {
namespace {

const glm::vec4 kText{1, 1, 1, 1};
const glm::vec4 kButton{0.20f, 0.36f, 0.62f, 1};
const glm::vec4 kButtonOff{0.38f, 0.38f, 0.40f, 1};
const glm::vec4 kButtonHeld{1.00f, 0.84f, 0.35f, 1};
const glm::vec4 kEdge{1, 1, 1, 0.55f};
const glm::vec4 kTrack{0.12f, 0.12f, 0.14f, 0.85f};
const glm::vec4 kBarFill{0.32f, 0.72f, 0.36f, 1};
const glm::vec4 kToggleOn{0.35f, 0.80f, 0.40f, 1};
// Where a picture cannot be read: a grey that belongs to no screen.
const glm::vec4 kNoPicture{0.45f, 0.45f, 0.48f, 0.6f};
const glm::vec4 kGuiButton{0.16f, 0.17f, 0.21f, 0.92f};
const glm::vec4 kToast{0, 0, 0, 0.78f};
constexpr float kToastFont = 20;  // canvas units, as labels
// A bar hanging in the world (over an enemy's head), in canvas units: the same
// size on the screen however far off he stands, so it reads in any fight.
constexpr float kWorldBarWidth = 48;
constexpr float kWorldBarHeight = 7;
const glm::vec4 kWorldBarFill{0.86f, 0.2f, 0.16f, 1};

// The given alpha multiplies the colour's own, so translucent colours keep their proportion as a
// panel fades: kEdge's 0.55 at opacity 0.5 becomes 0.275.
ImU32 colour(glm::vec4 c, float alpha = 1) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

ImVec2 top_left(const Rect& r) {
  return {r.x, r.y};
}

ImVec2 bottom_right(const Rect& r) {
  return {r.x + r.w, r.y + r.h};
}

// The object's widget of type T when it is enabled and shown, else nullptr.
template <class T>
const T* shown(const SceneObject& o) {
  const T* c = o.get<T>();
  return c && c->active() ? c : nullptr;
}

void draw_box(ImDrawList& list, const Rect& r, glm::vec4 fill, float alpha, float rounding) {
  list.AddRectFilled(top_left(r), bottom_right(r), colour(fill, alpha), rounding);
  list.AddRect(top_left(r), bottom_right(r), colour(kEdge, alpha), rounding);
}

// The picture stretched over `r`, tinted; a plain grey fill without it.
void draw_picture(ImDrawList& list, const Rect& r, const Texture* picture, glm::vec4 tint,
                  float alpha, float share = 1) {
  const Rect part{r.x, r.y, r.w * share, r.h};
  if (part.w <= 0) return;
  if (!picture) {
    list.AddRectFilled(top_left(part), bottom_right(part), colour(kNoPicture, alpha));
    return;
  }
  list.AddImage(imgui_texture(*picture), top_left(part), bottom_right(part), ImVec2(0, 0),
                ImVec2(share, 1), colour(tint, alpha));
}

// Filled from the left by its share: its picture tinted by its colour, or with
// none named, a box of the colour.
void draw_image(ImDrawList& list, const Rect& r, const Image& image, const Texture* picture,
                float alpha) {
  if (!image.image.empty()) {
    draw_picture(list, r, picture, image.color, alpha, image.fill_amount());
    return;
  }
  const Rect filled{r.x, r.y, r.w * image.fill_amount(), r.h};
  if (filled.w > 0)
    list.AddRectFilled(top_left(filled), bottom_right(filled), colour(image.color, alpha));
}

void draw_bar(ImDrawList& list, const Rect& r, const Slider& s, float alpha, float rounding) {
  list.AddRectFilled(top_left(r), bottom_right(r), colour(kTrack, alpha), rounding);
  const float range = s.max_value() - s.min_value();
  // An empty or reversed range counts as an empty bar, which also avoids dividing by zero. From 0
  // to 10 with value 4 the share is 0.4, so a 200 pixel bar is filled for 80.
  const float share = range > 0 ? (s.value() - s.min_value()) / range : 0;
  if (share <= 0) return;
  const Rect filled{r.x, r.y, r.w * share, r.h};
  list.AddRectFilled(top_left(filled), bottom_right(filled), colour(kBarFill, alpha), rounding);
}

// Where the view camera sees a point of the world, on the screen; none when
// it lies behind the camera or well off the screen.
std::optional<glm::vec2> seen_at(const Runtime& runtime, const Canvas& canvas, glm::vec3 world) {
  const Camera* camera = view_camera(runtime);
  if (!camera) return std::nullopt;
  const glm::vec4 clip =
      camera->projection(canvas.screen.x / canvas.screen.y) * camera->view() * glm::vec4(world, 1);
  if (clip.w <= 0) return std::nullopt;
  const glm::vec3 ndc = glm::vec3(clip) / clip.w;
  if (std::abs(ndc.x) > 1.2f || std::abs(ndc.y) > 1.2f || ndc.z > 1) return std::nullopt;
  return glm::vec2((ndc.x + 1) / 2 * canvas.screen.x, (1 - ndc.y) / 2 * canvas.screen.y);
}

// Centred above where its object is seen, with a dark rim; an empty one (a
// fallen enemy's) is not drawn.
void draw_world_bar(ImDrawList& list, const Runtime& runtime, const Canvas& canvas,
                    const SceneObject& o, const Slider& s) {
  if (s.value() <= s.min_value()) return;
  const auto at = seen_at(runtime, canvas, o.position());
  if (!at) return;
  const glm::vec2 size = glm::vec2(kWorldBarWidth, kWorldBarHeight) * canvas.scale;
  const Rect r{at->x - size.x / 2, at->y - size.y, size.x, size.y};
  const float rim = std::max(1.0f, canvas.scale);
  const Rect outer{r.x - rim, r.y - rim, r.w + 2 * rim, r.h + 2 * rim};
  list.AddRectFilled(top_left(outer), bottom_right(outer), colour(glm::vec4(0, 0, 0, 0.9f)), rim);
  list.AddRectFilled(top_left(r), bottom_right(r), colour(kTrack), rim);
  const float range = s.max_value() - s.min_value();
  const float share = range > 0 ? (s.value() - s.min_value()) / range : 0;
  const Rect filled{r.x, r.y, r.w * std::min(share, 1.0f), r.h};
  list.AddRectFilled(top_left(filled), bottom_right(filled), colour(kWorldBarFill), rim);
}

// A toggle's state: a square at its left end, filled while on.
Rect toggle_mark(const Rect& r) {
  const float side = std::min(r.h * 0.6f, r.w * 0.3f);
  const float inset = (r.h - side) / 2;
  return {r.x + inset, r.y + inset, side, side};
}

// Where a label goes: the whole widget, or for a toggle the part right of its mark, so that the
// text never runs into the square.
Rect label_room(const SceneObject& o, const Rect& r) {
  if (!shown<Toggle>(o)) return r;
  const Rect mark = toggle_mark(r);
  const float left = mark.x + mark.w;
  return {left, r.y, r.x + r.w - left, r.h};
}

void draw_tappable(ImDrawList& list, const Rect& r, const Tappable& t, bool held, float alpha,
                   float rounding) {
  const glm::vec4 body = !t.interactable_in_hierarchy() ? kButtonOff : held ? kButtonHeld : kButton;
  draw_box(list, r, body, alpha, rounding);
  const auto* toggle = dynamic_cast<const Toggle*>(&t);
  if (!toggle) return;
  const Rect mark = toggle_mark(r);
  const float side = mark.w;
  if (toggle->is_on()) {
    list.AddRectFilled(top_left(mark), bottom_right(mark), colour(kToggleOn, alpha), rounding);
  }
  list.AddRect(top_left(mark), bottom_right(mark), colour(kText, alpha), rounding, 0,
               std::max(1.0f, side / 12));
}

}  // namespace

float panel_opacity(const SceneObject& o) {
  float alpha = 1;
  for (const SceneObject* at = &o; at; at = at->parent()) {
    // Every component is looked at, not just the first group found, so groups multiply together:
    // 0.5 here and 0.5 on the parent give 0.25. A disabled group leaves the product as it was.
    for (const auto& c : at->components()) {
      const auto* group = dynamic_cast<const PanelGroup*>(c.get());
      if (group && group->enabled()) alpha *= group->alpha();
    }
  }
  return alpha;
}

UiPass::UiPass(const std::string& font_path, std::filesystem::path pictures)
    : fonts_(font_path), pictures_(std::move(pictures)) {}

void UiPass::draw(Runtime& runtime, ImDrawList& list, const OnScreenControls& controls) {
  const Canvas canvas = ui(runtime).canvas();
  // The bars hanging in the world first: every panel and control lies over them.
  runtime.for_each_object([&](SceneObject& o) {
    if (o.destroy_pending() || !o.active_in_hierarchy() || o.get<UiRect>()) return;
    if (const auto* bar = shown<Slider>(o)) draw_world_bar(list, runtime, canvas, o, *bar);
  });
  runtime.for_each_object([&](SceneObject& o) {
    if (o.destroy_pending() || !o.active_in_hierarchy()) return;
    if (const auto* panel = shown<CarControlPanel>(o)) {
      draw_car_panel(list, *panel, canvas, fonts_, panel_opacity(o));
    }
    if (o.get<UiRect>()) draw_widgets(o, canvas, controls, runtime.error_log(), list);
  });
  draw_gui_buttons(runtime, list);
  draw_toast(runtime, canvas, list);
}

// Back to front on one object: the image, picture, bar and button or toggle
// body, then the label over them.
void UiPass::draw_widgets(const SceneObject& o, const Canvas& canvas,
                          const OnScreenControls& controls, Log& errors, ImDrawList& list) {
  const float alpha = panel_opacity(o);
  if (alpha <= 0) return;
  const Rect r = widget_rect(o, canvas);
  const float rounding = 4 * canvas.scale;
  if (const auto* image = shown<Image>(o)) {
    const Texture* picture = pictures_.find(image->image, errors);
    draw_image(list, r, *image, picture, alpha);
  }
  if (const auto* picture = shown<Picture>(o); picture && !picture->image.empty()) {
    const Texture* texture = pictures_.find(picture->image, errors);
    draw_picture(list, r, texture, glm::vec4(1), alpha);
  }
  if (const auto* slider = shown<Slider>(o)) draw_bar(list, r, *slider, alpha, rounding);
  if (const auto* stick = shown<Joystick>(o)) {
    draw_joystick(list, r, *stick, canvas.scale, controls.stick_held(), alpha);
  }
  if (const auto* tappable = shown<Tappable>(o)) {
    draw_tappable(list, r, *tappable, controls.lit(o), alpha, rounding);
  }
  if (const auto* label = shown<Label>(o)) {
    const float size = static_cast<float>(label->font_size) * canvas.scale;
    draw_text_centred(list, fonts_, label->text, size, label_room(o, r), colour(kText, alpha));
  }
}

void UiPass::draw_gui_buttons(Runtime& runtime, ImDrawList& list) const {
  for (const GuiButton& b : ui(runtime).gui_buttons()) {
    draw_box(list, b.rect, kGuiButton, 1, 3);
    // These rectangles and font sizes are used as they come, without the canvas scale. A font size
    // of zero or less means half the button's height, so 20 for one 40 high.
    const float size = b.font_size > 0 ? static_cast<float>(b.font_size) : b.rect.h / 2;
    draw_text_centred(list, fonts_, b.label, size, b.rect, colour(kText));
  }
}

void UiPass::draw_toast(Runtime& runtime, const Canvas& canvas, ImDrawList& list) const {
  const Toast* toast = device(runtime).current_toast();
  if (!toast || toast->text.empty()) return;
  const float size = kToastFont * canvas.scale;
  const float pad = size / 2;
  // The same pick that draw_text_centred makes for this size; measuring with another font could
  // give other widths and other line breaks.
  const ImFont& font = *fonts_.pick(size);
  const float max_width = Canvas::kWidth * canvas.scale * 0.8f;
  float widest = 0;
  const auto lines = wrap_text(font, size, toast->text, max_width);
  for (std::string_view line : lines) {
    widest = std::max(
        widest, font.CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x);
  }
  const float text_h = size * static_cast<float>(lines.size());
  // The box's bottom edge is fixed and more lines make it grow upward. At scale 1 the size is 20
  // and the padding 10, so two lines with the widest at 300 make a box 320 by 60.
  const glm::vec2 bottom = canvas.to_screen(glm::vec2(Canvas::kWidth / 2, Canvas::kHeight - 24));
  const Rect box{bottom.x - widest / 2 - pad, bottom.y - text_h - 2 * pad, widest + 2 * pad,
                 text_h + 2 * pad};
  list.AddRectFilled(top_left(box), bottom_right(box), colour(kToast), box.h / 2);
  // A hair wider than the widest line, so it wraps exactly as measured.
  const Rect text{box.x + pad - 1, box.y + pad, widest + 2, text_h};
  draw_text_centred(list, fonts_, toast->text, size, text, colour(kText));
}

}  // namespace curb
