/*
 * Decides whether a frame would look different from the last one drawn. Everything compared is
 * written as raw bytes into one buffer, the scene first and then the UI, and that buffer is
 * matched against the one kept from the last change.
 */
#include "engine/render/redraw_gate.h"

#include <cstring>

#include <imgui.h>

#include "engine/physics/mesh.h"
#include "engine/render/draw_list.h"
#include "engine/render/scene_view.h"

namespace curb {
namespace {

void put_bytes(std::vector<std::byte>& out, const void* bytes, std::size_t size) {
  // An empty buffer may have a null address, which memcpy must not be given even for no bytes.
  if (size == 0) return;
  const std::size_t at = out.size();
  out.resize(at + size);
  std::memcpy(out.data() + at, bytes, size);
}

template <class T>
void put(std::vector<std::byte>& out, const T& value) {
  put_bytes(out, &value, sizeof(T));
}

template <class T>
void put_all(std::vector<std::byte>& out, const ImVector<T>& values) {
  // The count goes first, so bytes moving from one list to the next cannot yield the same record.
  put(out, values.Size);
  put_bytes(out, values.Data, sizeof(T) * static_cast<std::size_t>(values.Size));
}

void put_scene(std::vector<std::byte>& out, const Runtime& runtime, glm::ivec2 screen) {
  put(out, screen);
  const SceneView view =
      scene_view(runtime, static_cast<float>(screen.x) / static_cast<float>(screen.y));
  put(out, view.view);
  put(out, view.projection);
  for (const DrawItem& item : collect_draw_items(runtime)) {
    put(out, item.model);
    put(out, item.color);
    put(out, item.mesh);
    // A mesh edited in place keeps its address; its revision is what shows the change.
    put(out, item.mesh ? item.mesh->revision() : 0);
    // The shape's points are represented by their address and count, not copied.
    put(out, item.shape.positions.data());
    put(out, item.shape.positions.size());
  }
}

void put_ui(std::vector<std::byte>& out, const ImDrawData& ui) {
  put(out, ui.DisplayPos);
  put(out, ui.DisplaySize);
  put(out, ui.FramebufferScale);
  for (int i = 0; i < ui.CmdListsCount; ++i) {
    const ImDrawList& list = *ui.CmdLists[i];
    put_all(out, list.VtxBuffer);
    put_all(out, list.IdxBuffer);
    put(out, list.CmdBuffer.Size);
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      put(out, cmd.ClipRect);
      put(out, cmd.TextureId);
      put(out, cmd.VtxOffset);
      put(out, cmd.IdxOffset);
      put(out, cmd.ElemCount);
      put(out, cmd.UserCallback);
    }
  }
}

}  // namespace

bool RedrawGate::changed(const Runtime& runtime, glm::ivec2 screen, const ImDrawData& ui) {
  now_.clear();
  put_scene(now_, runtime, screen);
  put_ui(now_, ui);
  // Equal sizes are needed before memcmp may read both buffers to the end.
  if (now_.size() == drawn_.size() && std::memcmp(now_.data(), drawn_.data(), now_.size()) == 0) {
    return false;
  }
  // This frame becomes the one to compare with, so a caller told true has to draw it. Swapping
  // also keeps both buffers' memory for reuse.
  std::swap(now_, drawn_);
  return true;
}

}  // namespace curb
