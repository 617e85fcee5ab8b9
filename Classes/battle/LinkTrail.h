// The trail a finger draws over a link, the same on the battle's board and the task game's:
// a line piece from each tile to the next and a dot on the tile reached.
#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace LinkTrail {

/// The line piece from a tile's centre to its neighbour `dx`, `dy` cells away (each -1..1), to
/// be placed at the first tile's centre.
engine::Sprite* piece(int dx, int dy);

/// The dot on the tile the link has reached.
engine::Sprite* dot();

/// The markers on the link's first tile and under the finger, on `host` at `z`, hidden until a
/// link starts.
void addMarkers(engine::Node& host, int z, engine::Sprite*& start, engine::Sprite*& finger);

}  // namespace LinkTrail
