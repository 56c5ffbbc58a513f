# How a scene places the prefabs that need more than a spot beside the player: the settings every
# instance gives and the partners the scene holds, as the prefab's own comment asks of a scene. Each
# `place.` entry is the list items added to the yard's objects; `camera.` adds components to the yard's
# main camera. A prefab without an entry is placed alone at [3, 0.5, 9].

# The yard holds the player and what it keeps already; its second visit brings the copies that remove
# themselves.
set(place.persistent_root "")
set(place.player "")

# Carries the falling rock's load: the rock's ledge is its partner, found by name.
set(place.creatures/load_carrier [=[
  - {prefab: prefabs/world/falling_rock.yaml, position: [-6, 0, 9]}
  - {name: Hawk, prefab: prefabs/creatures/load_carrier.yaml, position: [4, 3, 9]}
]=])

# One of a note group: here a group of one, its own leader.
set(place.creatures/note_creature [=[
  - {name: Low, prefab: prefabs/creatures/note_creature.yaml, position: [4, 1, 9],
     set: {.: {AnimatorCreature: {leaderObject: Low, isLeader: true, sequenceName: A, noteName: A}}}}
]=])

# Rises for the player or the companion: the companion is its partner, its pass point and the script
# told of its last appearance are the scene's.
set(place.creatures/pop_up_creature [=[
  - {prefab: prefabs/followers/companion.yaml, position: [-3, 1, 9]}
  - {name: Gap}
  - {name: Ending, components: [{SceneEventTarget: {}}]}
  - {name: Mole, prefab: prefabs/creatures/pop_up_creature.yaml, position: [5, -2, 9],
     set: {.: {PopUpCreature: {raisedY: 1, zoneLeft: 3, zoneRight: 7, zoneTop: 5, passX: 9, passObject: Gap,
                               messageObject: Ending}}}}
]=])

# The round game drives the scene's camera zone and entry, and shows the intro object.
set(place.creatures/round_game [=[
  - {name: Entry, components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - {name: Lane, components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - {name: AfterEntry, active: false, components: [{BoxCollider: {isTrigger: true}}, {CameraTakeover: {}}]}
  - {name: Intro}
  - {name: Game, prefab: prefabs/creatures/round_game.yaml, position: [10, 1, 9],
     set: {.: {CutsceneDirector: {entryObject: Entry, cameraObject: Lane, altEntryObject: AfterEntry,
                                  introObject: Intro}}}}
]=])

# The run's end and stop play their states on the main camera's animator.
set(camera.creatures/running_actor "      - Animator: {}\n")

# Counted by the item bar: a child of an item slot, whose image it follows.
set(place.hud_carried_count [=[
  - name: Slot
    components: [{RectTransform: {}}, {Image: {}}]
    children: [{prefab: prefabs/hud_carried_count.yaml}]
]=])

# An eye that turns toward what the scene sets it to watch.
set(place.world/look_at_follower [=[
  - {name: Lantern, position: [6, 2, 9]}
  - {prefab: prefabs/world/look_at_follower.yaml, position: [3, 2, 9], set: {.: {LookAtFollower: {target: Lantern}}}}
]=])

# Its driver reads the player, which every instance sets.
set(place.world/motor_wheel [=[
  - {prefab: prefabs/world/motor_wheel.yaml, position: [4, 1, 9], set: {.: {MotorHingeDriver: {player: PlayerObject}}}}
]=])
