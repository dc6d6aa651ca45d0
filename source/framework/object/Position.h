#pragma once

namespace QXFramework {

// The position part of a 2D object that scripts place by integer script coordinates.
class Position {
public:
    virtual ~Position() = default;
    virtual int GetX() const = 0;
    virtual int GetY() const = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual void SetX(int x) = 0;
    virtual void SetY(int y) = 0;

    void Move(int dx, int dy) { SetPosition(GetX() + dx, GetY() + dy); }
    void MoveX(int dx) { SetX(GetX() + dx); }
    void MoveY(int dy) { SetY(GetY() + dy); }
};

} // namespace QXFramework
