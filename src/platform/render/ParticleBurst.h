#pragma once
// A number of particles emitted at once at a time of the system's cycle, repeated `cycles`
// times `interval` seconds apart.
namespace tl {

template <class T>
class Fields;

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
  static void Describe(Fields<ParticleBurst>& f);
};

}  // namespace tl
