#pragma once

#include <glm/glm.hpp>

namespace curb {

// The daylight the city is drawn in: a sun high in the south-east that gives
// each side of a block its own shade, a cool ambient for the faces it misses,
// and a haze that fades the far streets into the horizon, so the city's edge
// is never seen. The sky runs from the horizon's haze up to a deeper blue.
struct SceneLight {
  glm::vec3 to_sun;  // of unit length
  glm::vec3 sun;
  glm::vec3 ambient;
  glm::vec3 horizon;  // the haze's colour, and the sky's at eye level
  glm::vec3 zenith;
  float fog_start;  // metres from the eye
  float fog_end;
};

inline const SceneLight kDaylight{glm::normalize(glm::vec3(0.45f, 1.0f, -0.6f)),
                                  {0.72f, 0.68f, 0.6f},
                                  {0.36f, 0.39f, 0.45f},
                                  {0.7f, 0.79f, 0.88f},
                                  {0.36f, 0.54f, 0.8f},
                                  30,
                                  78};

}  // namespace curb
