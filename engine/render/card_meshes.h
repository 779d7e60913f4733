#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include <GL/gl.h>

#include "engine/render/draw_list.h"
#include "engine/render/draw_order.h"
#include "engine/render/scene_batch.h"

namespace curb {

struct MeshData;

// A mesh's triangles on the graphics card, in its own space and white, with
// what the draw order needs of them: the scene pass paints each with its own colour.
struct CardMesh {
  CardMesh() = default;
  ~CardMesh();
  CardMesh(const CardMesh&) = delete;
  CardMesh& operator=(const CardMesh&) = delete;
  GLuint vao = 0;
  GLuint vbo = 0;
  GLsizei count = 0;
  MeshExtent extent;
};

// The meshes on the graphics card, one copy for each mesh data the scene's
// meshes hold: meshes that share their data (a level's lamp posts, mesh_cache.h)
// share one copy, and a built shape's copy stays for the window's life, so a
// level loaded again, or one with the same kerbs and facades, sends nothing
// new. A mesh's own data (a dented car, a mesh code gave its data) leaves the
// card once no mesh holds it. Needs a current GL context.
class CardMeshes {
 public:
  CardMeshes() = default;
  CardMeshes(const CardMeshes&) = delete;
  CardMeshes& operator=(const CardMeshes&) = delete;

  // The copy of the item's mesh, sent to the card now if it is not there.
  const CardMesh& on_card(const DrawItem& item);
  // Drops the copies whose data nothing but the card holds any more.
  void forget_unheld();
  std::size_t size() const { return meshes_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const MeshData> data;  // kept while on the card, so no other takes its place
    CardMesh mesh;
  };

  std::unordered_map<const MeshData*, Entry> meshes_;  // null: the stand-in box
  std::vector<SceneVertex> batch_;
};

// Lays out the attributes of SceneVertex in the bound vertex array and buffer.
void describe_vertices();

}  // namespace curb
