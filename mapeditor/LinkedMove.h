#pragma once
// Moving vertices together with the coincident vertices of adjoined
// neighbours, for the drags of the map.
//
// The walk is the level's own (Level::collectLinked): through mirror walls
// to the neighbours' corners at the same place, never to a far end.
//
// One LinkedMove serves one step of a drag: it finds the walls at a vertex
// through an index it builds for each sector it meets, and clears only the
// marks its own walks set, so a step costs what it moves, not what the
// level holds. Make a new one for every step; it keeps pointers into the
// level only while it lives.

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zotel {

class Sector;
class Vertex;
class Wall;

class LinkedMove {
public:
    LinkedMove() = default;
    ~LinkedMove() { clearMarks(); }
    LinkedMove(const LinkedMove&) = delete;
    LinkedMove& operator=(const LinkedMove&) = delete;

    // Moves the vertex and its coincident neighbours by (dx, dz). Vertices
    // already moved since the last clearMarks stay where they are, so a set
    // of vertices can move by one offset with each shared corner moved once.
    void move(Vertex& vertex, float dx, float dz);
    // Places the vertex and its coincident neighbours at (x, z), starting a
    // walk of its own (as if the marks were cleared first).
    void place(Vertex& vertex, float x, float z);
    void clearMarks();

private:
    std::pair<Wall*, Wall*> wallsAt(const Vertex& vertex);


    std::vector<Vertex*> marked_;
    // For each vertex of an indexed sector: the wall ending and the wall
    // starting at it.
    std::unordered_map<const Vertex*, std::pair<Wall*, Wall*>> walls_;
    std::vector<const Sector*> indexed_;
};

} // namespace zotel
