#pragma once
// What a boat asks of its driving part.

class IBoatMoveResponse {
public:
    virtual ~IBoatMoveResponse() = default;
    virtual void OnPathChanged() = 0;
    virtual void OnMove() = 0;
    virtual void OnSetDistance(float distance) = 0;
};
