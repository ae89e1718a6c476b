#pragma once
// The index the physics world answers line casts from: every shape in the unit cells (tiles,
// centred on whole coordinates) that its exact bounds cover. A short probe line visits two or three
// cells, where a walk of the world's bounding-volume tree opens dozens of nodes. Shapes that cover
// many cells, or lie too far out for the grid, sit in a list that every cast tests.
// Engine side only (used by PhysicsWorld).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

class PhysicsGrid {
public:
    // What a query may see of a shape: the rule shared by every query of the world.
    static bool Admits(bool enabled, bool trigger, const GameObject& go, const Rigidbody2D* rb,
                       unsigned layerMask, bool hitTriggers);

    PhysicsGrid();
    std::uint32_t Add(b2Fixture* fixture, Collider2D* collider, Rigidbody2D* rigidbody);
    // After the fixture's body moved or turned.
    void Move(std::uint32_t id);
    // After the fixture's shape was rewritten in place (a static collider's fixture on a shared
    // body, whose shape holds its place in the world).
    void Reshape(std::uint32_t id);
    void Remove(std::uint32_t id);
    // The collider's enabled flag and its body's rigid body, as queries see them.
    void SetEnabled(std::uint32_t id, bool enabled) { mEntries[id].enabled = enabled; }
    void SetRigidbody(std::uint32_t id, Rigidbody2D* rb) { mEntries[id].rigidbody = rb; }

    // The segment's hits, nearest first, as Physics2D::Linecast (a shape holding the start is a hit
    // at 0). False when the segment is out of the grid's range; the caller then asks the world.
    bool Linecast(Vector2 start, Vector2 end, unsigned layerMask, bool hitTriggers, RaycastHit2D* out,
                  int capacity, int& count);

    std::size_t EntryCount() const { return mEntries.size() - mFree.size(); }

private:
    struct Entry {
        std::uint32_t stamp = 0; // last cast that tested it
        bool box = false;        // an unrotated box: the bounds are the shape
        bool aligned = false;    // a polygon whose sides follow its body's axes
        bool wide = false;       // in the wide list instead of in cells
        bool enabled = true;
        bool trigger = false;
        float lox = 0, loy = 0, hix = 0, hiy = 0; // exact bounds of the shape in the world
        GameObject* gameObject = nullptr;
        Collider2D* collider = nullptr;
        Rigidbody2D* rigidbody = nullptr;
        b2Fixture* fixture = nullptr;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0; // cells covered, inclusive
        // The shape in its body's space, so that following a moving body reads only the body.
        const b2Body* body = nullptr;
        bool circle = false;
        float radius = 0;
        float lx0 = 0, ly0 = 0, lx1 = 0, ly1 = 0; // a box's corners; a circle's centre in lx0, ly0
    };
    // One slot of the cell table: a few entries in place, more in a chain of overflow blocks.
    struct Cell {
        static constexpr int kInline = 3;
        std::uint64_t key = 0;
        std::uint32_t count = 0; // entries in ids
        std::uint32_t ids[kInline] = {};
        std::int32_t overflow = -1; // its newest overflow block, -1 when none
        bool used = false;          // the slot holds a cell (cells are never given back)
    };
    // Entries of a crowded cell beyond its inline ones; the newest block is the one with room.
    struct Block {
        static constexpr int kIds = 14;
        std::uint32_t ids[kIds];
        std::uint32_t count = 0;
        std::int32_t next = -1; // the older block of the cell, or the next free block
    };
    struct Cast;
    // The cells an entry covers (none when it is in the wide list).
    struct Cells {
        int x0, y0, x1, y1;
        bool wide;
    };
    static Cells CellsOf(const Entry& e) { return {e.x0, e.y0, e.x1, e.y1, e.wide}; }

    static void ReadShape(Entry& e);
    // The shape's bounds and cells where its body is now; true when it keeps the cells it had.
    bool Bounds(Entry& e) const;
    void Relink(std::uint32_t id, const Cells& old);
    void Link(std::uint32_t id, const Cells& cells);
    void Unlink(std::uint32_t id, const Cells& cells);
    void JoinCell(Cell& c, std::uint32_t id);
    void LeaveCell(Cell& c, std::uint32_t id);
    std::int32_t NewBlock();
    void Grow(std::size_t slots);
    Cell& CellAt(int x, int y);
    const Cell* FindCell(int x, int y) const;

    std::vector<Entry> mEntries;
    std::vector<std::uint32_t> mFree;
    std::vector<std::uint32_t> mWide;
    std::vector<Cell> mTable; // open addressing, linear probing, power-of-two size, never shrinks
    std::size_t mUsed = 0;
    std::vector<Block> mBlocks;
    std::int32_t mFreeBlock = -1;
    // The cells the entries have covered: the table is kept large enough for all of them, so that a
    // walker entering a cell nobody entered before does not grow it in play.
    int mSpanX0 = 0, mSpanY0 = 0, mSpanX1 = -1, mSpanY1 = -1;
    std::uint32_t mStamp = 0;
};

} // namespace engine
