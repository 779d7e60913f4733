/*
 * Uploads each mesh's triangles once and hands back the stored copy on later requests, keyed by
 * the address of the mesh data. Holding a shared pointer beside each copy keeps that address from
 * being reused, and its use count later tells when the copy can go.
 */
#include "engine/render/card_meshes.h"

#include <cstddef>

#include <GL/glext.h>

#include "engine/physics/mesh.h"

namespace curb {
namespace {

// GL takes an offset into the bound buffer dressed as a pointer.
const void* buffer_offset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

// A mesh with no triangles is drawn as the stand-in box, which needs no data.
std::shared_ptr<const MeshData> held_data(const DrawItem& item) {
  if (item.mesh->indices().empty()) return nullptr;
  return item.mesh->shared_data();
}

}  // namespace

// The vertex array and buffer must both be bound first, since each pointer call records the buffer
// bound at that moment.
void describe_vertices() {
  const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offsetof(SceneVertex, position)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offsetof(SceneVertex, normal)));
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        buffer_offset(offsetof(SceneVertex, color)));
  for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
}

CardMesh::~CardMesh() {
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
}

const CardMesh& CardMeshes::on_card(const DrawItem& item) {
  std::shared_ptr<const MeshData> data = held_data(item);
  // The key is taken before the pointer is moved into the entry. Map entries don't move on a
  // rehash, so a returned reference lasts until its entry is erased.
  auto [it, added] = meshes_.try_emplace(data.get());
  CardMesh& m = it->second.mesh;
  if (!added) return m;
  it->second.data = std::move(data);
  batch_.clear();
  // Identity transform and white leave placement and colour to each draw, so one copy serves many
  // objects.
  append_triangles(DrawItem{glm::mat4(1), item.shape, glm::vec4(1), item.mesh}, batch_);
  m.extent = extent_of(batch_);
  m.count = static_cast<GLsizei>(batch_.size());
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  describe_vertices();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(SceneVertex)),
               batch_.data(), GL_STATIC_DRAW);
  return m;
}

void CardMeshes::forget_unheld() {
  std::erase_if(meshes_, [](const auto& entry) {
    const std::shared_ptr<const MeshData>& data = entry.second.data;
    return data && data.use_count() == 1;
  });
}

}  // namespace curb
