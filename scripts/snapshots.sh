#!/usr/bin/env bash
# Records what the game shows, so that a change meant to leave the player's
# game alone can be checked against it (scripts/snapshots-compare.sh):
#
#   scripts/snapshots.sh OUTDIR
#
# For each of two languages it plays one headless session on a fresh data
# folder with a fixed seed and clock and no time server, opens every screen
# and panel one at a time through driver commands, and writes for each a
# picture (NN-name.png) and the scene as text (NN-name.txt, the driver's
# `dump`) into OUTDIR/LANG/, with the session's driver transcript
# (transcript.txt) and the store's keys and values at its end (store.txt).
# OUTDIR/statehash/ keeps the state at every step of the seeded session of
# the state-hash test, with each step's hash in hashes.txt.
#
# Two runs on the same build give byte-identical files. A panel that does not
# open stops the script with the step's name: a picture of something else is
# no record. Needs build/grovanta (and build/grovanta_tests for the state
# hashes); writes nothing outside OUTDIR but a temporary data folder.
#
# SNAPSHOT_LANGUAGES="ar en" records other languages than Korean and English,
# SNAPSHOT_GAME=PATH another build's game, and SNAPSHOT_STATE_HASHES=0 leaves
# the state hashes out (the render benchmark replays the transcripts alone).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

if [[ $# -ne 1 ]]; then
  echo "usage: scripts/snapshots.sh OUTDIR" >&2
  exit 2
fi
mkdir -p "$1"
OUT=$(cd "$1" && pwd)
GAME=${SNAPSHOT_GAME:-$ROOT/build/grovanta}
[[ -x $GAME ]] || { echo "snapshots: no $GAME (build first)" >&2; exit 2; }

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
SEED=7
NOW="2024-03-01 12:00:00"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/grovanta-snapshots.XXXXXX")
GAME_PID=""
cleanup() {
  if [[ -n $GAME_PID ]]; then
    kill "$GAME_PID" 2>/dev/null || true
    wait "$GAME_PID" 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "snapshots ($LANG_CODE): $*" >&2
  exit 1
}

# --- talking to the game -----------------------------------------------------

# Sends one driver line and reads its answer into $ANSWER; both go to the
# transcript. An error answer stops the script unless the caller expects one.
send() {
  printf '%s\n' "$1" >&"${GAME_IO[1]}"
  IFS= read -r ANSWER <&"${GAME_IO[0]}" || fail "the game ended at: $1"
  printf '> %s\n%s\n' "$1" "$ANSWER" >>"$TRANSCRIPT"
  if [[ $ANSWER == error:* && ${ALLOW_ERROR:-0} != 1 ]]; then fail "$1 answered $ANSWER"; fi
}

# Fails unless the object of a driver name is on screen.
expect_shown() {
  for target in "$@"; do
    send "shown $target"
    [[ $ANSWER == shown ]] || fail "$STEP_NAME: $target is $ANSWER"
  done
}

# Fails if the object of a driver name is on screen.
expect_hidden() {
  for target in "$@"; do
    send "shown $target"
    [[ $ANSWER == hidden ]] || fail "$STEP_NAME: $target is $ANSWER"
  done
}

# Takes the picture and the scene of the step named $1; the panels given
# after it must be on screen. Popups scale in over a few tenths of a second,
# so each picture waits for them to stand still.
SHOT=0
shot() {
  STEP_NAME=$1
  shift
  send "wait 1"
  expect_shown "$@"
  local name
  name=$(printf '%02d-%s' "$SHOT" "$STEP_NAME")
  SHOT=$((SHOT + 1))
  send "screenshot $name.png"
  send "dump $name.txt"
}

# Plants one tree with the create button and lets it settle; a level-up it
# brings is taken at once.
plant() {
  send "call TreeCoolMaker.TreeCoolMake"
  send "wait 0.3"
  send "shown MyLevelCtrl.TLvUpPanel"
  [[ $ANSWER == shown ]] && send "call MyLevelCtrl.LvUpReward_OkBtn"
  send "shown MyLevelCtrl.ShareReviewPanel"
  [[ $ANSWER == shown ]] && send "call MyLevelCtrl.ShareReview_No"
  return 0
}

# The saved board as "x y level" lines, in $TREES. (Not a $(...): the game's
# pipes are not open in a subshell.)
trees() {
  send "pref get TileList"
  TREES=$(tr ',' '\n' <<<"$ANSWER" | awk -F. 'NF == 3 { print $1, $2, $3 }')
}

# Drags the tree on tile ($1, $2) onto tile ($3, $4), a tile at a time.
drag() {
  local x1=$1 y1=$2 x2=$3 y2=$4 i
  send "tile $x1 $y1"
  send "down $ANSWER"
  send "frames 1"
  for i in 1 2 3 4; do
    send "tile $(awk -v a="$x1" -v b="$x2" -v t="$i" 'BEGIN { print a + (b - a) * t / 4 }') $(awk -v a="$y1" -v b="$y2" -v t="$i" 'BEGIN { print a + (b - a) * t / 4 }')"
    send "move $ANSWER"
    send "frames 1"
  done
  send "tile $x2 $y2"
  send "up $ANSWER"
  send "frames 1"
  send "wait 0.3"
}

# Merges the first pair of equal trees it finds that a drag can join (a tree
# in front may cover the one behind). Fails when no pair merges.
merge_one_pair() {
  local list count a b
  trees
  list=$TREES
  count=$(wc -l <<<"$list")
  while read -r a; do
    while read -r b; do
      [[ $a == "$b" ]] && continue
      [[ ${a##* } == "${b##* }" ]] || continue
      drag ${a% *} ${b% *}
      trees
      [[ $(wc -l <<<"$TREES") -lt $count ]] && return 0
    done <<<"$list"
  done <<<"$list"
  fail "no pair of trees merged: $list"
}

# Loads a saved sliding board, relaunches and opens the board.
load_board() {
  send "pref set RB_TileList string $1"
  send "pref set RB_ObjChildCount int $2"
  send "restart"
  send "wait 1.2"
  close_start_panels
  send "call RB_GameManager.Ani_SlideFalse"
  send "wait 0.7"
}

# Closes the panels a start opens by itself, one after the other.
close_start_panels() {
  local round
  for round in 1 2 3 4 5 6; do
    send "get StartPanels.Showing"
    [[ $ANSWER == true ]] || return 0
    send "shown GM.TutoPanel"
    if [[ $ANSWER == shown ]]; then send "call GM.TutoPanel_Off"; continue; fi
    send "shown DailyRewardCtrl.DailyMainPanel"
    if [[ $ANSWER == shown ]]; then send "call DailyRewardCtrl.CloseBtn_Close"; continue; fi
    send "shown OfflineTimerCtrl.gameObject/0"
    if [[ $ANSWER == shown ]]; then send "wait 1.1"; send "call OfflineTimerCtrl.OffPanel_Off"; continue; fi
    send "shown MyLevelCtrl.TLvUpPanel"
    if [[ $ANSWER == shown ]]; then send "call MyLevelCtrl.LvUpReward_OkBtn"; continue; fi
    send "wait 0.5"
  done
  fail "the start panels did not close"
}

# --- one session -------------------------------------------------------------

session() {
  LANG_CODE=$1
  local dir=$OUT/$LANG_CODE data=$WORK/data-$1
  rm -rf "$dir" "$data"
  mkdir -p "$dir" "$data"
  TRANSCRIPT=$dir/transcript.txt
  : >"$TRANSCRIPT"
  SHOT=0
  # The game runs in the output folder, so the files it writes are named
  # there without the folder, and transcripts of two folders compare.
  cd "$dir"
  coproc GAME_IO { exec "$GAME" --headless --data-dir "$data" --seed "$SEED" --now "$NOW" \
    --lang "$LANG_CODE" --set timeServerUrl= --set playerName=Player 2>"$WORK/stderr-$LANG_CODE"; }
  GAME_PID=$GAME_IO_PID

  # The first start: the starter tree's new-level picture beside the
  # tutorial, the tutorial alone, then the daily gifts and their reward.
  send "frames 1"
  send "wait 0.2"
  shot start-new-tree-level GM.TutoPanel DataController.popupAni
  send "wait 2"
  shot start-tutorial GM.TutoPanel
  expect_hidden DataController.popupAni
  send "call GM.TutoPanel_Off"
  shot start-daily-panel DailyRewardCtrl.DailyMainPanel
  send "call DailyRewardCtrl.RewardBtn_On"
  shot start-daily-reward DailyRewardCtrl.DailyMainPanel
  send "call DailyRewardCtrl.RewardPanelBtn_OK"
  send "call DailyRewardCtrl.CloseBtn_Close"
  send "wait 2"
  send "get StartPanels.Showing"
  [[ $ANSWER == false ]] || fail "a start panel is still up after the daily gifts"
  shot main-screen

  # The player level: three points fill level 1, the fourth levels up.
  for _ in 1 2 3 4; do send "call MyLevelCtrl.PurchaseItem"; done
  shot level-up MyLevelCtrl.TLvUpPanel
  send "call MyLevelCtrl.LvUpReward_AdsBtn"
  send "wait 3.5"
  send "call AdManager.VideoRewardPanel_Close"
  shot level-up-doubled MyLevelCtrl.TLvUpPanel
  send "call MyLevelCtrl.LvUpReward_ReOkBtn"
  # The share prompt comes with level 7, the review prompt with level 15
  # while no review was given; each waits until the level-up popup is taken.
  send "set MyLevelCtrl.level 6"
  send "set MyLevelCtrl.current 1000"
  send "call MyLevelCtrl.PurchaseItem"
  shot share-level-up MyLevelCtrl.TLvUpPanel
  expect_hidden MyLevelCtrl.ShareReviewPanel
  send "call MyLevelCtrl.LvUpReward_OkBtn"
  shot share-prompt MyLevelCtrl.ShareReviewPanel/0
  # Its yes opens the share chooser over it.
  send "call MyLevelCtrl.Share_Yes"
  send "frames 1"
  send "get ShareChooser.shown"
  [[ $ANSWER == true ]] || fail "the share chooser did not open"
  shot share-chooser MyLevelCtrl.ShareReviewPanel/0
  send "call ShareChooser.Close"
  send "call MyLevelCtrl.ShareReview_No"
  send "pref delete ReviewYesCheck"
  send "set MyLevelCtrl.level 14"
  send "set MyLevelCtrl.current 100000"
  send "call MyLevelCtrl.PurchaseItem"
  send "call MyLevelCtrl.LvUpReward_OkBtn"
  shot review-prompt MyLevelCtrl.ShareReviewPanel/1
  send "call MyLevelCtrl.ShareReview_No"
  send "pref set ReviewYesCheck int 1"

  # The main screen's windows.
  send "call GM.OptionWindow_Open"
  shot option-window GM.OptionPanel
  # The leaderboard button signs in first, then shows the boards.
  send "call DiaMiniCtrl.LeaderboardOn"
  send "frames 30"
  send "call DiaMiniCtrl.LeaderboardOn"
  send "frames 30"
  send "get LeaderboardPanel.shown"
  [[ $ANSWER == true ]] || fail "the leaderboards did not open"
  shot leaderboards GM.OptionPanel
  send "call LeaderboardPanel.Close"
  send "call GM.OptionWindow_Close"
  send "call GM.PrivacyLinkurl"
  shot privacy-policy GM.Privacybar
  send "call GM.PrivacyLinkurl_Off"
  send "key Escape"
  send "frames 1"
  shot quit-question GM.ExitPanel
  send "call GM.ExitPanel_No"
  for offer in 0 1 2 3 4; do
    send "call GM.AdsPanelOpen $offer"
    shot item-prompt-$offer GM.AdsPanel GM.AdsPanel/$offer
    send "call GM.AdsPanelOff"
  done

  # A rewarded video while it plays, and its reward panel after it.
  send "call AdManager.RewardVideo_1"
  send "wait 0.5"
  shot video-playing
  send "wait 3"
  shot video-reward-panel AdManager.VideoRewardPanel
  send "call AdManager.VideoRewardPanel_Close"
  send "wait 1"

  # The list view's four tabs.
  local tab
  for tab in A B C D; do
    send "call TapButtonCtrl.Tap_${tab}_Btn"
    shot list-tab-$tab
  done
  send "call TapButtonCtrl.Tap_A_Btn"

  # A board with trees planted and merged.
  send "set DataController.gold 100000000"
  for _ in 1 2 3; do plant; done
  merge_one_pair
  # One charge comes back in about fifteen seconds.
  send "wait 16"
  plant
  merge_one_pair
  shot board-planted-merged
  send "call TapButtonCtrl.Tap_A_Btn"
  shot board-planted-merged-list

  # The tree level-up: choosing a tree, then its panel.
  send "set DataController.Dia 500"
  send "call TreeLvupBtnCtrl.BtnChoice"
  shot tree-levelup-choose
  local first
  trees
  first=$(head -n 1 <<<"$TREES")
  send "tile ${first% *}"
  send "tap $ANSWER"
  shot tree-levelup-panel TreeLvupBtnCtrl.TreeLvupPanel
  send "call TreeLvupBtnCtrl.TreeLvupPanel_No"

  # The offline offer: five hours away, then a relaunch.
  send "clock advance 18000"
  send "restart"
  send "wait 0.2"
  shot offline-offer OfflineTimerCtrl.gameObject/0
  send "call OfflineTimerCtrl.OffAdsBtn"
  send "wait 3.5"
  send "call AdManager.VideoRewardPanel_Close"
  shot offline-offer-tripled OfflineTimerCtrl.gameObject/1
  send "call OfflineTimerCtrl.AdsRewardPanel_Off"
  send "wait 0.5"
  close_start_panels

  # The sliding-tile board, its first-time help and each of its panels.
  send "call RB_GameManager.Ani_SlideFalse"
  send "wait 0.7"
  shot slide-board-tutorial RB_GameManager.BoardUI RB_ItemCtrl.TutoPanel
  send "call RB_ItemCtrl.TutoPanel_Off"
  shot slide-board RB_GameManager.BoardUI
  send "key Left"
  send "wait 0.6"
  send "key Up"
  send "wait 0.6"
  shot slide-board-moved RB_GameManager.BoardUI
  send "call RB_GameManager.ItemUsePanel_On 1"
  shot slide-item-eraser RB_GameManager.ItemUsePanel
  send "call RB_GameManager.ItemUsePanel_Close"
  send "call RB_GameManager.ItemUsePanel_On 2"
  shot slide-item-upgrade RB_GameManager.ItemUsePanel
  send "call RB_GameManager.ItemUsePanel_Close"
  send "call RB_Stage_Ctrl.StageBtn_On"
  shot slide-stages RB_Stage_Ctrl.StagePanel
  send "call RB_Stage_Ctrl.StageBtn_Off"
  send "call RB_GameManager.RegameBtn"
  shot slide-restart RB_GameManager.RegamePanel
  send "call RB_GameManager.RegameBtn_No"
  send "key Escape"
  send "frames 1"
  shot slide-quit-question RB_GameManager.ExitPanel
  send "call RB_GameManager.GameExit_No"

  load_board "0.0.4096,1.0.4096" 2
  send "key Left"
  send "wait 0.6"
  shot slide-win RB_GameManager.WinPanel
  send "call RB_GameManager.OnLoadLevelWin"
  shot slide-ticket-reward RB_TRewardCtrl.TrewardPanel
  send "call RB_GameManager.TileRewardBtn"

  load_board "0.3.2,1.3.4,2.3.2,3.3.4,0.2.4,1.2.2,2.2.4,3.2.2,0.1.2,1.1.4,2.1.2,3.1.4,0.0.4,1.0.2,2.0.4,3.0.2" 16
  local key
  for key in Left Up Left; do
    send "key $key"
    send "wait 0.6"
  done
  shot slide-stuck-eraser-offer RB_GameManager.TileDestroyPanel
  send "call RB_GameManager.TileDestroyPanel_Off"
  shot slide-game-over RB_GameManager.GameOverPanel
  send "call RB_GameManager.Ani_SlideTrue"
  send "wait 1"
  shot main-screen-after-board

  # A full board: a hundred trees, one of each of the sixty levels and forty low ones.
  local tiles="" t
  for t in $(seq 0 99); do
    tiles+="${tiles:+,}$((t % 10)).$((t / 10)).$((t < 60 ? t + 1 : t - 59))"
  done
  send "pref set TileList string $tiles"
  send "pref set ObjChildCount int 100"
  send "pref set maxAllTree int 100"
  send "restart"
  send "wait 1.2"
  close_start_panels
  shot full-board
  send "call TapButtonCtrl.Tap_B_Btn"
  shot full-board-list-B

  # The windows of the forest's side buttons; the draw opens from tree level 8
  # and needs room for one more tree.
  send "call AchievementCtrl.AchievementPanel_Open"
  shot achievements AchievementCtrl.AchievementPanel
  send "call AchievementCtrl.AchievementPanel_Close"
  send "set DataController.maxAllTree 101"
  send "call RandomCaseCtrl.RandomCasePanel_Open"
  shot random-draw RandomCaseCtrl.RandomCasePanel
  send "call RandomCaseCtrl.PushBtn"
  send "wait 1.5"
  shot random-draw-drawn RandomCaseCtrl.RandomCasePanel
  # A drawn tree is planted before the panel may close.
  send "call RandomCaseCtrl.PlantBtn"
  send "wait 0.5"
  send "shown RandomCaseCtrl.RandomCasePanel"
  [[ $ANSWER == shown ]] && send "call RandomCaseCtrl.RandomCasePanel_Close"
  send "wait 0.5"
  expect_hidden RandomCaseCtrl.RandomCasePanel
  send "call RouleTimer_Ctrl.RouleWindowOn"
  shot roulette RouleTimer_Ctrl.RouleWindow
  # A spin runs a few seconds; with none left the wheel offers a video.
  send "call RouleTimer_Ctrl.KeyUse"
  send "wait 8"
  shot roulette-spun RouleTimer_Ctrl.RouleWindow
  send "call RouleTimer_Ctrl.KeyUse"
  shot roulette-video-offer RouleTimer_Ctrl.AdsRoulePanel
  send "call RouleTimer_Ctrl.AdsRoulePanel_Off"
  send "call RouleTimer_Ctrl.RouleWindowOff"
  send "wait 0.5"
  expect_hidden RouleTimer_Ctrl.RouleWindow

  # From tree level 7 a gift box drops onto the board within a minute of a start.
  send "wait 60"
  send "call GiftboxLoad_Ctrl.giftbox_Btn"
  shot gift-box GiftboxLoad_Ctrl.GiftPopupPanel
  send "call GiftboxLoad_Ctrl.giftbox_Close"

  # The box stacker: a box swinging, the first one dropped (it falls off), the
  # game over and its leaderboards.
  send "call GM.BoxStackerOn"
  send "frames 3"
  send "scene"
  [[ $ANSWER == BoxStacker ]] || fail "the box stacker did not open: $ANSWER"
  shot box-stacker
  send "key a"
  send "wait 2"
  shot box-stacker-box-fell
  send "call BoxGameController.GameOver"
  send "wait 1"
  shot box-stacker-game-over
  send "call RankBtn.RankLeaderboardOn"
  send "frames 30"
  send "call RankBtn.RankLeaderboardOn"
  send "frames 30"
  shot box-stacker-leaderboards
  send "call BoxGameController.MainGameOn"
  send "frames 3"
  send "scene"
  [[ $ANSWER == Play_01 ]] || fail "the box stacker did not go home: $ANSWER"

  # The option window's statistics, after all of the above, its help and the
  # collection of tree levels;
  # the back key closes each before the option window.
  send "wait 1"
  send "call GM.OptionWindow_Open"
  send "call StatisticsPanel.Open"
  shot statistics StatisticsPanel.panel
  send "key Escape"
  send "frames 1"
  expect_hidden StatisticsPanel.panel
  send "call StatisticsPanel.HelpOpen"
  shot help StatisticsPanel.helpPanel
  send "key Escape"
  send "frames 1"
  expect_hidden StatisticsPanel.helpPanel
  send "call CollectionPanel.Open"
  shot collection CollectionPanel.panel
  send "key Escape"
  send "frames 1"
  expect_hidden CollectionPanel.panel
  send "call GM.OptionWindow_Close"

  send "quit"
  wait "$GAME_PID" || fail "the game exited with status $?"
  GAME_PID=""
  cd "$ROOT"

  # The store at the end of the session, key by key (the driver reads keys
  # one at a time and cannot list them).
  if ! command -v sqlite3 >/dev/null; then
    echo "snapshots: no sqlite3 here: the store of $LANG_CODE is not recorded" >&2
    return 0
  fi
  sqlite3 -readonly "$data/prefs.sqlite3" \
    "SELECT key, CASE type WHEN 1 THEN 'int' WHEN 2 THEN 'float' WHEN 3 THEN 'string' ELSE type END, value
       FROM prefs ORDER BY key;" >"$dir/store.txt"
  echo "snapshots: $LANG_CODE: $SHOT screens in $dir"
}

# --- the state hashes of the seeded session ------------------------------------

state_hashes() {
  local tests=$ROOT/build/grovanta_tests
  if [[ ! -x $tests ]]; then
    echo "snapshots: no $tests: state hashes skipped" >&2
    return 0
  fi
  rm -rf "$OUT/statehash"
  GROVANTA_STATE_DIR=$OUT/statehash "$tests" --gtest_filter='StateHash.*' >"$WORK/statehash.log" 2>&1 ||
    { cat "$WORK/statehash.log" >&2; echo "snapshots: the state-hash test failed" >&2; exit 1; }
  echo "snapshots: state hashes in $OUT/statehash/hashes.txt:"
  cat "$OUT/statehash/hashes.txt"
}

for language in ${SNAPSHOT_LANGUAGES:-ko en}; do session "$language"; done
[[ ${SNAPSHOT_STATE_HASHES:-1} == 0 ]] || state_hashes
