#pragma once

namespace drill {

// Source of the generator's seeds.
class Horloge {
  public:
    virtual ~Horloge() = default;
    // UTC time of day in milliseconds, 0..86'399'999.
    virtual int millisecondesDuJour() = 0;
};

class HorlogeSysteme final : public Horloge {
  public:
    int millisecondesDuJour() override;
};

} // namespace drill
