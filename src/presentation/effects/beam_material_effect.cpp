// The beam beside the character: lit or dark with a progress flag, lying along the ground under the
// character, or turned to aim at a target while the held item is shown.

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/script.h"
#include "names/objects.h"
#include "player/player_controller.h"

namespace presentation {

class BeamMaterialEffect : public MonoBehaviour {
 public:
  Ref<GameObject> beam;
  Ref<Texture> offTexture;
  Ref<Texture> onTexture;
  float beamAlpha = 0.95f;
  bool hideWhenOff = false;

  // Scene data.
  std::string playerName = std::string(names::PlayerObject);
  std::string flagKey;     ///< the progress flag: 1 lights the beam
  std::string anchorName;  ///< the object the effect stands on
  std::string aimTargetName;

  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  float restScaleX = 0;
  Ref<Transform> aimTarget;
  Vector3 aimPoint;  ///< where the effect looks in aim mode; kept across mode changes

  void Start() {
    playerObject = GameObject::Find(playerName);
    player = playerObject->GetComponent<player::PlayerController>();
    restScaleX = beam->transform()->localScale().x;
    SetBeamAlpha();
  }

  void Update() {
    ApplyFlag();
    if (player->idleMode)
      Aim();
    else
      Follow();
  }

 private:
  void SetBeamAlpha() {
    const Ref<Material> material = beam->GetComponent<Renderer>()->material();
    Color color = material->color();
    color.a = beamAlpha;
    material->SetColor(color);
  }

  void ApplyFlag() {
    const Ref<Renderer> renderer = beam->GetComponent<Renderer>();
    const Ref<Animator> companion = GetComponent<Animator>();
    if (player->store->GetInt(flagKey) == 1) {
      SetBeamAlpha();
      renderer->material()->SetMainTexture(onTexture);
      renderer->SetEnabled(true);
      companion->SetEnabled(true);
      return;
    }
    if (hideWhenOff) renderer->SetEnabled(false);
    companion->SetEnabled(false);
    SetBeamAlpha();
    renderer->material()->SetMainTexture(offTexture);
  }

  void Aim() {
    const Ref<Transform> self = transform();
    const Vector3 anchor = GameObject::Find(anchorName)->transform()->position();
    self->SetPosition({anchor.x, self->position().y, self->position().z});
    self->SetPosition({self->position().x, anchor.y + 0.1f, self->position().z});
    aimTarget = GameObject::Find(aimTargetName)->transform();
    // At 60 frames per second and above this is the frame's share of the gap; a slower frame closes it
    // and stops there, where the raw factor would overshoot and swing further out each frame.
    const float factor = std::min(1.0f, Time::deltaTime() * float(player->normalSmoothing));
    aimPoint = aimPoint + (aimTarget->position() - aimPoint) * factor;
    self->LookAt(Vector3(aimPoint.x, aimPoint.y, self->position().z));
    const Ref<Transform> beamTransform = beam->transform();
    Vector3 euler = beamTransform->localEulerAngles();
    euler.y = 90;
    beamTransform->SetLocalEulerAngles(euler);
  }

  void Follow() {
    const Ref<Transform> self = transform();
    const Ref<Transform> beamTransform = beam->transform();
    Vector3 euler = beamTransform->localEulerAngles();
    euler.y = 0;
    beamTransform->SetLocalEulerAngles(euler);
    Vector3 beamScale = beamTransform->localScale();
    beamScale.x = restScaleX;
    beamTransform->SetLocalScale(beamScale);

    const Ref<GameObject> anchor = GameObject::Find(anchorName);
    if (anchor)
      self->SetPosition({anchor->transform()->position().x, self->position().y, self->position().z});
    const float playerY = playerObject->transform()->position().y;
    if (playerY > -9 && playerY < 9 && anchor)
      self->SetPosition({self->position().x, anchor->transform()->position().y - 0.1f, self->position().z});
    self->SetRotation(Quaternion::FromToRotation(Vector3::up, player->groundNormal));
    Vector3 scale = self->localScale();
    scale.x = std::fabs(scale.x) * -player->facing;
    self->SetLocalScale(scale);
  }
};

}  // namespace presentation

COMPONENT(presentation::BeamMaterialEffect,
          FIELDS(beam, offTexture, onTexture, beamAlpha, hideWhenOff, playerName, flagKey, anchorName,
                 aimTargetName, restScaleX, aimPoint));
