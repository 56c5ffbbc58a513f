#pragma once

#include <string>

#include "engine/forward.h"
#include "engine/script.h"

namespace player {
class PlayerController;
}

namespace story {

/// A creature that roams a stretch of a scene between two limit objects, bobbing, humming louder as the
/// player nears and dropping things while the player is close. Thrown props that hit it set it spinning;
/// enough hits catch it: the catch is kept in progress under the scene and its rounded x, its loot is
/// thrown out and it is gone, also on later visits.
class RoamingSpawner : public MonoBehaviour {
 public:
  Ref<GameObject> playerObject;
  Ref<player::PlayerController> player;
  float speed = 0;  ///< units per frame unit
  float hits = 0;
  float hitsToCatch = 3;
  Ref<GameObject> root;  ///< carries the hum; removed at start when the creature must not appear
  float verticalSpeed = 0;
  float bob = 0;
  float bobDirection = 1;
  float dropTimer = 0;  ///< seconds
  Ref<GameObject> dropPrefab;
  bool randomPresence = false;
  float presenceRoll = 0;
  bool dropsEnabled = true;
  List<Ref<GameObject>> cleanupTargets;
  bool roam = true;
  float fixedSpeed = 0;
  bool waitForSetPiece = false;
  Ref<GameObject> toggleObject;
  bool noCaughtMark = false;
  bool stageBound = false;
  Ref<GameObject> hitAnimObject;
  float toPlayerX = 0;
  float toPlayerY = 0;
  float spin = 8000;
  float playerDistance = 0;
  float volumeTarget = 0;
  Ref<GameObject> leftLimit;
  Ref<GameObject> rightLimit;
  int dropInterval = 6;  ///< seconds
  float firstDropDelay = 3;
  bool keyGated = false;
  std::string removeKey;
  bool constantDrift = false;  ///< constant speed, silent, no bob, blind to the screen cover
  float driftSpeed = 0;
  Ref<GameObject> extraObject;
  bool ignoreProgress = false;
  Ref<GameObject> hitEffectPrefab;
  Ref<GameObject> caughtPrefab;
  Ref<AudioClip> hitClip;
  Ref<GameObject> body;  ///< the object that moves
  List<Ref<GameObject>> lootPrefabs;
  bool toggleObjectActive = true;
  float roundedX = 0;
  bool notCounted = false;  ///< a catch leaves CaughtCount alone
  float startDelay = 0;     ///< seconds
  float elapsed = 0;
  bool setPieceSeen = false;
  bool setPieceOver = false;

  void Start();
  void Update();
  void OnCollisionEnter(Collision collision);
  void SpawnAll();

 private:
  std::string CaughtKey() const;
  void Catch();
};

}  // namespace story
